/*
 * A path records drawing commands as Element values in call order without computing any geometry.
 * A draw context later walks getElements() to fill, stroke or shade it. Each element carries its
 * type plus whichever of rect, point, radius and arc angles that type needs.
 */
#pragma once
#include "crect.h"
#include <vector>

namespace VSTGUI
{

// A recorded outline that a draw context fills, strokes or shades.
class CGraphicsPath : public CBaseObject
{
  public:
    struct Element
    {
        enum Type
        {
            kRect,
            kRoundRect,
            kEllipse,
            kMoveTo,
            kLineTo,
            kArc,
            kClose
        };
        Element(Type type, const CRect& rect = CRect(), const CPoint& point = CPoint())
            : type(type), rect(rect), point(point)
        {
        }
        Type type;
        CRect rect;
        CPoint point;
        CCoord radius{0.};
        double startAngle{0.}, endAngle{0.};
        bool clockwise{true};
    };

    void addRect(const CRect& r) { elements.emplace_back(Element::kRect, r); }
    void addRoundRect(const CRect& r, CCoord radius)
    {
        elements.emplace_back(Element::kRoundRect, r);
        // The radius is no constructor argument, so it is set on the element just appended.
        elements.back().radius = radius;
    }
    void addEllipse(const CRect& r) { elements.emplace_back(Element::kEllipse, r); }
    void beginSubpath(const CPoint& p) { elements.emplace_back(Element::kMoveTo, CRect(), p); }
    void addLine(const CPoint& p) { elements.emplace_back(Element::kLineTo, CRect(), p); }
    // Angles in degrees, 0 pointing right, growing clockwise.
    void addArc(const CRect& r, double startAngle, double endAngle, bool clockwise)
    {
        Element e(Element::kArc, r);
        e.startAngle = startAngle;
        e.endAngle = endAngle;
        e.clockwise = clockwise;
        elements.push_back(e);
    }
    void closeSubpath() { elements.emplace_back(Element::kClose); }
    const std::vector<Element>& getElements() const { return elements; }
    // Starts from a default rectangle and unites each element's extent. Move and line points
    // become a 0.0001-sized box so they count as an area. Every other type, including close, adds
    // its rect; close's rect is the default one. An arc adds its whole ellipse rectangle, not only
    // the swept part.
    CRect getBoundingBox() const
    {
        CRect r;
        for (const auto& e : elements)
            r.unite(e.type == Element::kMoveTo || e.type == Element::kLineTo
                        ? CRect(e.point, CPoint(0.0001, 0.0001))
                        : e.rect);
        return r;
    }

  private:
    std::vector<Element> elements;
};

} // namespace VSTGUI
