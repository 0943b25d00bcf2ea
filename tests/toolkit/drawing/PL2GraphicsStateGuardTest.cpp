/*
 * Checks that a state guard on a toolkit context over a recording double puts back every drawing
 * setting when its scope ends in an exception, including pen sizes and transparencies that were
 * pushed and never popped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/values/Color.h"
#include "support/RecordingGraphics.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/drawing/PL2GraphicsStateGuard.h"

namespace {

TEST(PL2GraphicsStateGuard, PutsTheDrawingStateBackHoweverThePaintEnds) {
    auto platformContext = std::make_shared<testing_support::RecordingGraphics>();
    platformContext->ForeColor(platform::Color::FromValue(0x102030));
    platformContext->TextFont("Times");
    platformContext->TextSize(11);
    toolkit::PL2Graphics g(platformContext);
    try {
        const toolkit::PL2GraphicsStateGuard guard(g);
        g.foreColor(platform::Color::FromValue(0xFF0000));
        g.PushPenSize(4, 4);
        g.pushTransparency(20);
        g.TextFont("Helvetica");
        g.TextSize(30);
        g.Bold(true);
        g.Italic(true);
        g.Underline(true);
        // The throw skips every pop, so only the guard's destruction can undo the changes above.
        throw std::runtime_error("the paint failed");
    } catch (const std::runtime_error&) {
    }
    // Pen 1 by 1 and transparency 100 are the double's untouched values, since only colour, font
    // and size were set before the guard.
    EXPECT_EQ(platformContext->ForeColor(), platform::Color::FromValue(0x102030));
    EXPECT_EQ(platformContext->PenWidth(), 1);
    EXPECT_EQ(platformContext->PenHeight(), 1);
    EXPECT_EQ(platformContext->Transparency(), 100);
    EXPECT_EQ(platformContext->TextFont(), "Times");
    EXPECT_EQ(platformContext->TextSize(), 11);
    EXPECT_FALSE(platformContext->Bold() || platformContext->Italic() ||
                 platformContext->Underline());
}

}  // namespace
