/*
 * Checks pixel by pixel that each Graphics drawing call on a fresh 20 by 20 Picture inks exactly
 * the pixels it should. Each ShapeCase pairs a drawing lambda with points that must turn black and
 * points that must stay white. ShapePixels sets a black fore colour, runs the lambda, and on any
 * wrong point prints the whole picture as text. The cases pin down edge rules: rectangles cover
 * width by height pixels from their corner, lines include both ends, thick pens hang right and
 * below or inside rectangles, zero sizes draw nothing, and clips move the origin and cut drawing.
 * A last test keeps each icon inside its 32-pixel box.
 */
#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/desktop/Graphics.h"
#include "platform/desktop/Picture.h"

namespace {

using platform::Color;
using platform::Graphics;
using platform::Picture;

// Untouched points are compared with kWhite, so every case relies on a new Picture starting white;
// Render shows any other colour as ink.
const Color kBlack = Color::RGB(0, 0, 0);
const Color kWhite = Color::RGB(255, 255, 255);

struct Point {
    int X;
    int Y;
};

// Name becomes the gtest parameter name, so it must stay a valid test name (letters, digits,
// underscores) and be unique in the suite.
struct ShapeCase {
    std::string Name;
    std::function<void(Graphics&)> Draw;
    std::vector<Point> Touched;
    std::vector<Point> Untouched;
};

// Every pixel of the picture as '#' (black) or '.' (white), for a readable failure.
std::string Render(const Picture& picture) {
    std::string rows;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            rows += picture.Pixel(x, y) == kWhite ? '.' : '#';
        }
        rows += '\n';
    }
    return rows;
}

class ShapePixels : public ::testing::TestWithParam<ShapeCase> {};

// The fore colour is set before Draw runs, so any case that does not pass its own colour draws in
// black.
TEST_P(ShapePixels, TouchOnlyTheirPixels) {
    const ShapeCase& shape = GetParam();
    auto picture = Picture::Make(20, 20);
    std::shared_ptr<Graphics> g = picture->Graphics();
    g->ForeColor(kBlack);
    shape.Draw(*g);
    for (const Point& p : shape.Touched) {
        // The rendered picture goes into every failure message, so the whole drawing can be read
        // from the log beside the wrong point.
        EXPECT_EQ(picture->Pixel(p.X, p.Y), kBlack) << "(" << p.X << ", " << p.Y << ") not drawn\n"
                                                    << Render(*picture);
    }
    for (const Point& p : shape.Untouched) {
        EXPECT_EQ(picture->Pixel(p.X, p.Y), kWhite) << "(" << p.X << ", " << p.Y << ") drawn\n"
                                                    << Render(*picture);
    }
}

// Worked example for the first case: FillRect(2, 3, 4, 2) covers columns 2 to 5 and rows 3 to 4,
// so (6, 3) and (2, 5) are the first pixels past its right and bottom edges and must stay white.
// DrawRect(0, 0, 10, 5) outlines the same area, so column 10 and row 5 stay white too.
INSTANTIATE_TEST_SUITE_P(
    Graphics, ShapePixels,
    ::testing::Values(
        ShapeCase{"FillRectCoversExactColumnsAndRows",
                  [](Graphics& g) { g.FillRect(2, 3, 4, 2); },
                  {{2, 3}, {5, 3}, {2, 4}, {5, 4}},
                  {{1, 3}, {6, 3}, {2, 2}, {2, 5}}},
        ShapeCase{"DrawRectOutlinesTheSameArea",
                  [](Graphics& g) { g.DrawRect(0, 0, 10, 5); },
                  {{0, 0}, {9, 0}, {0, 4}, {9, 4}, {5, 0}, {5, 4}, {0, 2}, {9, 2}},
                  {{10, 0}, {0, 5}, {1, 1}, {8, 3}, {10, 4}, {9, 5}}},
        ShapeCase{"ThickDrawRectHangsInside",
                  [](Graphics& g) {
                      // A pen 2 wide and 3 high on a 10 by 10 rectangle inks columns 0-1 and 8-9
                      // and rows 0-2 and 7-9, so (1, 5) and (5, 2) are ink while the next pixels
                      // inward, (2, 5) and (5, 3), are not, and nothing reaches column or row 10.
                      g.PenWidth(2);
                      g.PenHeight(3);
                      g.DrawRect(0, 0, 10, 10);
                  },
                  {{1, 5}, {8, 5}, {5, 2}, {5, 7}},
                  {{2, 5}, {7, 5}, {5, 3}, {5, 6}, {10, 5}, {5, 10}}},
        ShapeCase{"HorizontalLineIncludesBothEnds",
                  [](Graphics& g) { g.DrawLine(2, 5, 8, 5); },
                  {{2, 5}, {8, 5}},
                  {{1, 5}, {9, 5}, {5, 4}, {5, 6}}},
        ShapeCase{"VerticalLineIncludesBothEnds",
                  [](Graphics& g) { g.DrawLine(4, 9, 4, 1); },
                  {{4, 1}, {4, 9}},
                  {{4, 0}, {4, 10}, {3, 5}, {5, 5}}},
        ShapeCase{"DiagonalLineIncludesBothEnds",
                  [](Graphics& g) { g.DrawLine(1, 1, 6, 6); },
                  {{1, 1}, {3, 3}, {6, 6}},
                  {{0, 0}, {7, 7}, {1, 2}}},
        ShapeCase{"LineOfOnePointIsOnePixel",
                  [](Graphics& g) { g.DrawLine(7, 7, 7, 7); },
                  {{7, 7}},
                  {{6, 7}, {8, 7}, {7, 6}, {7, 8}}},
        ShapeCase{"ThickLineHangsRightAndBelow",
                  [](Graphics& g) {
                      // A 2 by 2 pen along y = 2 from x = 2 to x = 6 inks columns 2 to 7 and rows
                      // 2 to 3: one pixel past the right end and one row below, never left of the
                      // start or above the line.
                      g.PenWidth(2);
                      g.PenHeight(2);
                      g.DrawLine(2, 2, 6, 2);
                  },
                  {{2, 2}, {7, 2}, {2, 3}, {7, 3}},
                  {{1, 2}, {8, 2}, {4, 1}, {4, 4}}},
        ShapeCase{"EmptySizesDrawNothing",
                  [](Graphics& g) {
                      // Zero or negative widths and heights must draw nothing, not even the corner
                      // pixel (3, 3).
                      g.FillRect(3, 3, 0, 5);
                      g.FillRect(3, 3, 5, -1);
                      g.DrawRect(3, 3, 0, 0);
                      g.FillOval(3, 3, 0, 4);
                  },
                  {},
                  {{3, 3}, {4, 4}, {2, 2}}},
        ShapeCase{"FillOvalStaysInItsBox",
                  [](Graphics& g) { g.FillOval(2, 2, 10, 6); },
                  {{7, 5}, {2, 5}, {11, 5}, {7, 2}, {7, 7}},
                  {{2, 2}, {11, 7}, {12, 5}, {7, 8}, {1, 5}}},
        ShapeCase{"DrawOvalLeavesItsInsideAlone",
                  [](Graphics& g) { g.DrawOval(0, 0, 11, 11); },
                  {{5, 0}, {0, 5}, {10, 5}, {5, 10}},
                  {{5, 5}, {0, 0}, {11, 5}, {5, 11}}},
        ShapeCase{"FillPolygonSkipsTheUnusedFirstElement",
                  [](Graphics& g) { g.FillPolygon({99, 2, 2, 12, 2, 12, 12, 2, 12}); },
                  {{2, 2}, {11, 11}, {6, 6}},
                  {{1, 1}, {13, 6}, {6, 13}}},
        ShapeCase{"RoundRectCornersStayClear",
                  [](Graphics& g) { g.FillRoundRect(0, 0, 16, 16, 8, 8); },
                  {{8, 0}, {0, 8}, {8, 8}, {15, 8}},
                  {{0, 0}, {15, 0}, {0, 15}, {15, 15}}},
        ShapeCase{"ClipMovesTheOriginAndCuts",
                  [](Graphics& g) { g.Clip(5, 5, 4, 3)->FillRect(-2, -2, 20, 20); },
                  {{5, 5}, {8, 5}, {5, 7}, {8, 7}},
                  {{4, 5}, {9, 5}, {5, 4}, {5, 8}}},
        ShapeCase{
            "ClipOfAClipKeepsTheParentClip",
            [](Graphics& g) { g.Clip(2, 2, 6, 6)->Clip(4, 4, 10, 10)->FillRect(0, 0, 20, 20); },
            {{6, 6}, {7, 7}},
            {{5, 6}, {8, 7}, {7, 8}}},
        ShapeCase{"ClipDrawsInItsOwnCoordinates",
                  [](Graphics& g) { g.Clip(10, 10, 8, 8)->DrawLine(0, 0, 3, 0); },
                  {{10, 10}, {13, 10}},
                  {{14, 10}, {9, 10}, {0, 0}}},
        ShapeCase{"ArcShapeIsCentredAndTurnsClockwise",
                  [](Graphics& g) {
                      // The arc is placed by its centre (10, 10), not its corner; a 10-wide half
                      // turning clockwise from 3 o'clock fills below the centre, so (10, 12) is
                      // ink while (10, 8) above and (10, 16), six pixels down and past the radius
                      // of 5, are not.
                      platform::ArcShape half;
                      half.Width = 10;
                      half.Height = 10;
                      half.ArcAngle = std::numbers::pi;  // from 3 o'clock down to 9 o'clock
                      half.FillColor = kBlack;
                      // With no border, only the fill colour reaches the picture.
                      half.BorderOpacity = 0;
                      g.DrawObject(half, 10, 10);
                  },
                  {{10, 12}, {7, 11}, {13, 11}},
                  {{10, 8}, {10, 4}, {10, 16}, {4, 12}}},
        ShapeCase{"PixelSetsOnePixel",
                  [](Graphics& g) { g.Pixel(3, 4, kBlack); },
                  {{3, 4}},
                  {{2, 4}, {4, 4}, {3, 3}, {3, 5}}}),
    [](const ::testing::TestParamInfo<ShapeCase>& shape) { return shape.param.Name; });

// Each icon is drawn at (4, 4) on its own 40 by 40 picture. Every non-white pixel must lie in
// columns and rows 4 to 35, a 32-pixel square. More than 100 inked pixels show the icon was drawn
// at all.
TEST(GraphicsIcons, DrawInsideTheirBox) {
    for (auto draw :
         {&Graphics::DrawStopIcon, &Graphics::DrawCautionIcon, &Graphics::DrawNoteIcon}) {
        auto picture = Picture::Make(40, 40);
        (picture->Graphics().get()->*draw)(4, 4);
        int inked = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const bool inside = x >= 4 && x < 36 && y >= 4 && y < 36;
                if (picture->Pixel(x, y) != kWhite) {
                    ++inked;
                    EXPECT_TRUE(inside) << x << ", " << y;
                }
            }
        }
        EXPECT_GT(inked, 100);
    }
}

}  // namespace
