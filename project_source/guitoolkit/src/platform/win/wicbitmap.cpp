#include "wicbitmap.h"
#include <cstring>

namespace VSTGUI
{
namespace
{

// Larger images are refused rather than risking a huge allocation from corrupt data.
constexpr UINT kMaxDimension = 32768;
const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

} // namespace

CPoint WicBitmap::getSize() const
{
    UINT w = 0, h = 0;
    bitmap->GetSize(&w, &h);
    return {static_cast<CCoord>(w), static_cast<CCoord>(h)};
}

ID2D1Bitmap* WicBitmap::d2dBitmapFor(ID2D1RenderTarget* target)
{
    if (!target)
        return nullptr;
    if (cachedTarget.Get() != target)
    {
        cached.Reset();
        cachedTarget = target;
        if (FAILED(target->CreateBitmapFromWicBitmap(bitmap.Get(), nullptr, cached.GetAddressOf())))
            cached.Reset();
    }
    return cached.Get();
}

IPlatformBitmap* IPlatformBitmap::createFromPNG(const void* data, size_t size)
{
    IWICImagingFactory* factory = Win::wicFactory();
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
