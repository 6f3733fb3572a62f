#pragma once
#include "crect.h"
#include "cresourcedescription.h"

namespace VSTGUI
{

class CDrawContext;
class IPlatformBitmap;

// An image, usually decoded from PNG bytes. Frames of a film strip are stacked vertically;
// views pick one by drawing from a source offset.
class CBitmap : public CBaseObject
{
  public:
    // Loads the named PNG from the module's resources; isLoaded() tells whether it worked.
    explicit CBitmap(const CResourceDescription& desc);
    // A blank (transparent) bitmap of the given size.
    CBitmap(CCoord width, CCoord height);
    ~CBitmap() override;

    // Decodes PNG bytes; returns nullptr (no object) if they are not a readable PNG.
    static CBitmap* createFromPNG(const void* data, size_t size);

    // [main thread] draws the part starting at `offset` into `destRect`.
    virtual void draw(CDrawContext* context, const CRect& destRect, const CPoint& offset = CPoint(0, 0),
                      float alpha = 1.f);

    CCoord getWidth() const;
    CCoord getHeight() const;
    CPoint getSize() const { return {getWidth(), getHeight()}; }
    bool isLoaded() const { return platformBitmap != nullptr; }
    const CResourceDescription& getResourceDescription() const { return resourceDesc; }

  private:
    friend class PlatformAccess;
    explicit CBitmap(IPlatformBitmap* platformBitmap);

    CResourceDescription resourceDesc;
    IPlatformBitmap* platformBitmap{nullptr};
};

} // namespace VSTGUI
