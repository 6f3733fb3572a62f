/*
 * Loads PNG data and blank images into WIC bitmaps and keeps, per render target, the Direct2D
 * copies made from them. Each WicBitmap lists the caches holding a copy, and each cache maps
 * bitmaps to copies. Whichever of the two is destroyed first unlinks itself from the other, so
 * neither side calls into a dead object. Two counters shared by all caches track how many copies
 * were made and how many are alive.
 */
#include "wicbitmap.h"
#include <algorithm>
#include <cstring>

namespace VSTGUI
{
namespace
{

// Larger images are refused rather than risking a huge allocation from corrupt data.
constexpr UINT kMaxDimension = 32768;
const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Only touched on the GUI thread, like the caches they count.
uint64_t uploads = 0;
size_t liveCopies = 0;

} // namespace

CPoint WicBitmap::getSize() const
{
    UINT w = 0, h = 0;
    // If GetSize fails, w and h stay 0, so the size reads as 0 by 0.
    bitmap->GetSize(&w, &h);
    return {static_cast<CCoord>(w), static_cast<CCoord>(h)};
}

WicBitmap::~WicBitmap()
{
    // forget drops only the cache's entry; holders is left as is because this bitmap is going
    // away.
    for (D2DBitmapCache* cache : holders)
        cache->forget(this);
}

D2DBitmapCache::~D2DBitmapCache()
{
    for (auto& [bitmap, copy] : copies)
    {
        auto& holders = bitmap->holders;
        // Taking this cache off the bitmap's holders keeps the bitmap's destructor from calling
        // forget on a destroyed cache; the copies themselves are released with the map.
        holders.erase(std::remove(holders.begin(), holders.end(), this), holders.end());
        if (copy)
            --liveCopies;
    }
}

ID2D1Bitmap* D2DBitmapCache::copyOf(WicBitmap& bitmap)
{
    // With no target nothing is recorded, so a later call with a target still tries.
    if (!target)
        return nullptr;
    if (auto found = copies.find(&bitmap); found != copies.end())
        return found->second.Get();
    Win::ComPtr<ID2D1Bitmap> copy;
    if (SUCCEEDED(target->CreateBitmapFromWicBitmap(bitmap.bitmap.Get(), nullptr, copy.GetAddressOf())) &&
        copy)
    {
        ++uploads;
        ++liveCopies;
    }
    else
        copy.Reset();
    // Only reached on a bitmap's first request here, so a cache appears at most once in holders.
    bitmap.holders.push_back(this);
    return copies.emplace(&bitmap, std::move(copy)).first->second.Get();
}

void D2DBitmapCache::forget(WicBitmap* bitmap)
{
    if (auto found = copies.find(bitmap); found != copies.end())
    {
        // Only non-null entries were counted in liveCopies.
        if (found->second)
            --liveCopies;
        copies.erase(found);
    }
}

uint64_t D2DBitmapCache::uploadCount()
{
    return uploads;
}

size_t D2DBitmapCache::liveCopyCount()
{
    return liveCopies;
}

IPlatformBitmap* IPlatformBitmap::createFromPNG(const void* data, size_t size)
{
    IWICImagingFactory* factory = Win::wicFactory();
    // The data must start with the signature before any WIC object is made; sizes over the bound
    // are refused before the cast to DWORD below.
    if (!factory || !data || size < sizeof(kPngSignature) || size > 0x7FFFFFFF ||
        std::memcmp(data, kPngSignature, sizeof(kPngSignature)) != 0)
        return nullptr;
    Win::ComPtr<IWICStream> stream;
    Win::ComPtr<IWICBitmapDecoder> decoder;
    Win::ComPtr<IWICBitmapFrameDecode> frame;
    Win::ComPtr<IWICFormatConverter> converter;
    Win::ComPtr<IWICBitmap> bitmap;
    UINT w = 0, h = 0;
    const bool ok =
        SUCCEEDED(factory->CreateStream(stream.GetAddressOf())) &&
        SUCCEEDED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)),
                                               static_cast<DWORD>(size))) &&
        SUCCEEDED(factory->CreateDecoder(GUID_ContainerFormatPng, nullptr, decoder.GetAddressOf())) &&
        SUCCEEDED(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand)) &&
        SUCCEEDED(decoder->GetFrame(0, frame.GetAddressOf())) && SUCCEEDED(frame->GetSize(&w, &h)) &&
        w >= 1 && h >= 1 && w <= kMaxDimension && h <= kMaxDimension &&
        SUCCEEDED(factory->CreateFormatConverter(converter.GetAddressOf())) &&
        SUCCEEDED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone,
                                        nullptr, 0., WICBitmapPaletteTypeCustom)) &&
        // Decoded once, now: the stream's memory need not outlive this call.
        SUCCEEDED(
            factory->CreateBitmapFromSource(converter.Get(), WICBitmapCacheOnLoad, bitmap.GetAddressOf()));
    return ok ? new WicBitmap(bitmap) : nullptr;
}

IPlatformBitmap* IPlatformBitmap::create(const CPoint& size)
{
    IWICImagingFactory* factory = Win::wicFactory();
    // Written as a negated conjunction so that NaN sizes fail; fractional sizes are truncated by
    // the cast, so 1.5 by 2.9 becomes 1 by 2.
    if (!factory || !(size.x >= 1 && size.y >= 1 && size.x <= kMaxDimension && size.y <= kMaxDimension))
        return nullptr;
    Win::ComPtr<IWICBitmap> bitmap;
    if (FAILED(factory->CreateBitmap(static_cast<UINT>(size.x), static_cast<UINT>(size.y),
                                     GUID_WICPixelFormat32bppPBGRA, WICBitmapCacheOnLoad,
                                     bitmap.GetAddressOf())))
        return nullptr;
    return new WicBitmap(bitmap);
}

} // namespace VSTGUI
