/*
 * Wraps a reference-counted platform bitmap. It can be loaded as PNG data from the resource
 * registry, created empty at a size, or adopted from an existing platform bitmap. Drawing goes
 * through the draw context. A bitmap whose resource is missing or fails to decode has no platform
 * bitmap and reports a size of 0 by 0.
 */
#include "vstgui/lib/cbitmap.h"
#include "../platform/iplatformbitmap.h"
#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/resourceregistry.h"
#include <string>

namespace VSTGUI
{

CBitmap::CBitmap(const CResourceDescription& desc) : resourceDesc(desc)
{
    if (desc.type == CResourceDescription::kStringType)
    {
        auto data = ResourceRegistry::find(desc.u.name);
        if (data.data)
            platformBitmap = IPlatformBitmap::createFromPNG(data.data, data.size);
    }
    else if (desc.type == CResourceDescription::kIntegerType)
    {
        // Numbered resources are registered under their decimal number.
        auto data = ResourceRegistry::find(std::to_string(desc.u.id).c_str());
        if (data.data)
            platformBitmap = IPlatformBitmap::createFromPNG(data.data, data.size);
    }
}

// No remember here, unlike the adopting constructor; the destructor forgets the created bitmap.
CBitmap::CBitmap(CCoord width, CCoord height) : platformBitmap(IPlatformBitmap::create({width, height})) {}

CBitmap::CBitmap(IPlatformBitmap* pb) : platformBitmap(pb)
{
    if (platformBitmap)
        platformBitmap->remember();
}

CBitmap::~CBitmap()
{
    if (platformBitmap)
        platformBitmap->forget();
}

CBitmap* CBitmap::createFromPNG(const void* data, size_t size)
{
    auto* pb = IPlatformBitmap::createFromPNG(data, size);
    if (!pb)
        return nullptr;
    auto* bitmap = new CBitmap(pb);
    // The constructor took its own reference, so the one that came from createFromPNG is dropped
    // here.
    pb->forget();
    return bitmap;
}

void CBitmap::draw(CDrawContext* context, const CRect& destRect, const CPoint& offset, float alpha)
{
    if (context)
        context->drawBitmap(this, destRect, offset, alpha);
}

CCoord CBitmap::getWidth() const
{
    return platformBitmap ? platformBitmap->getSize().x : 0.;
}

CCoord CBitmap::getHeight() const
{
    return platformBitmap ? platformBitmap->getSize().y : 0.;
}

} // namespace VSTGUI
