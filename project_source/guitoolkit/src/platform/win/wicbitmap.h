#pragma once
// Internal: a CBitmap's pixels as a WIC bitmap (premultiplied BGRA), and the device copies
// (ID2D1Bitmap) that render targets draw it from.
#include "../iplatformbitmap.h"
#include "winsystem.h"
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace VSTGUI
{

class D2DBitmapCache;

class WicBitmap : public IPlatformBitmap
{
  public:
    explicit WicBitmap(Win::ComPtr<IWICBitmap> bitmap) : bitmap(std::move(bitmap)) {}
    ~WicBitmap() override;
    CPoint getSize() const override;
    IWICBitmap* getWicBitmap() const { return bitmap.Get(); }

  private:
    friend class D2DBitmapCache;
    Win::ComPtr<IWICBitmap> bitmap;
    // The caches holding a copy of this bitmap, told when it goes.
    std::vector<D2DBitmapCache*> holders;
};

// The device copies of the bitmaps drawn on one render target, each made once. The target's owner
// destroys the cache before the target (closed, resized, recreated after a lost device), which
// releases the copies; a bitmap destroyed first takes its copy out of every cache. No reference
// to the target is held, so a bitmap that several editors share (the per-process layout cache)
// keeps no closed editor's target alive and is never converted again for the editors still open.
// [GUI thread]
class D2DBitmapCache
{
  public:
    explicit D2DBitmapCache(ID2D1RenderTarget* target) : target(target) {}
    ~D2DBitmapCache();
    D2DBitmapCache(const D2DBitmapCache&) = delete;
    D2DBitmapCache& operator=(const D2DBitmapCache&) = delete;

    // The bitmap's copy for the target; nullptr when the target cannot take the pixels (not
    // tried again for this target).
    ID2D1Bitmap* copyOf(WicBitmap& bitmap);

    // Figures for tests: device copies made since the process started, and those alive now.
    static uint64_t uploadCount();
    static size_t liveCopyCount();

  private:
    friend class WicBitmap;
    void forget(WicBitmap* bitmap);

    ID2D1RenderTarget* target;
    std::unordered_map<WicBitmap*, Win::ComPtr<ID2D1Bitmap>> copies;
};

} // namespace VSTGUI
