/*
 * Saves the platform context's colour, pen size, transparency and font settings when a guard is
 * made, and writes them back in the destructor, so a paint's changes are undone when the guard
 * leaves scope. The guard holds its own reference to the platform context, which keeps that
 * context alive until the restore.
 */
#include "toolkit/drawing/PL2GraphicsStateGuard.h"

#include "platform/desktop/Graphics.h"
#include "platform/values/RuntimeException.h"
#include "toolkit/drawing/PL2Graphics.h"

namespace toolkit {

namespace {

// Throws before any member reads from the context, so a guard is never built over a nil platform
// context.
const std::shared_ptr<platform::Graphics>& Checked(const PL2Graphics& g) {
    if (!g.context()) {
        throw platform::NilObjectException();
    }
    return g.context();
}

}  // namespace

// mContext is declared first, so it is set before the other initialisers read the state through
// it.
PL2GraphicsStateGuard::PL2GraphicsStateGuard(const PL2Graphics& g)
    : mContext(Checked(g)),
      mForeColor(mContext->ForeColor()),
      mPenWidth(mContext->PenWidth()),
      mPenHeight(mContext->PenHeight()),
      mTransparency(mContext->Transparency()),
      mTextFont(mContext->TextFont()),
      mTextSize(mContext->TextSize()),
      mBold(mContext->Bold()),
      mItalic(mContext->Italic()),
      mUnderline(mContext->Underline()) {}

PL2GraphicsStateGuard::~PL2GraphicsStateGuard() {
    mContext->ForeColor(mForeColor);
    mContext->PenWidth(mPenWidth);
    mContext->PenHeight(mPenHeight);
    mContext->Transparency(mTransparency);
    mContext->TextFont(mTextFont);
    mContext->TextSize(mTextSize);
    mContext->Bold(mBold);
    mContext->Italic(mItalic);
    mContext->Underline(mUnderline);
}

}  // namespace toolkit
