#pragma once
// Internal: a CBitmap's pixels as a WIC bitmap (premultiplied BGRA), with its Direct2D copy for
// the render target that last drew it.
#include "../iplatformbitmap.h"
#include "winsystem.h"

namespace VSTGUI
{

class WicBitmap : public IPlatformBitmap
{
  public:
    explicit WicBitmap(Win::ComPtr<IWICBitmap> bitmap) : bitmap(std::move(bitmap)) {}
    CPoint getSize() const override;
    IWICBitmap* getWicBitmap() const { return bitmap.Get(); }
    // nullptr when the target cannot take the pixels.
    ID2D1Bitmap* d2dBitmapFor(ID2D1RenderTarget* target);

  private:
    Win::ComPtr<IWICBitmap> bitmap;
    // The target is held so that a new target can never be mistaken for it.
    Win::ComPtr<ID2D1RenderTarget> cachedTarget;
    Win::ComPtr<ID2D1Bitmap> cached;
};

} // namespace VSTGUI
