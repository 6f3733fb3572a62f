#pragma once
#include "crect.h"
#include <vector>

namespace VSTGUI {

// A recorded outline that a draw context fills, strokes or shades.
class CGraphicsPath : public CBaseObject
{
public:
	struct Element
	{
		enum Type { kRect, kRoundRect, kEllipse, kMoveTo, kLineTo, kArc, kClose } type;
		CRect rect;
		CCoord radius {0.};
		CPoint point;
		double startAngle {0.}, endAngle {0.};
		bool clockwise {true};
	};

	void addRect (const CRect& r) { elements.push_back ({Element::kRect, r}); }
	void addRoundRect (const CRect& r, CCoord radius)
	{
		Element e {Element::kRoundRect, r};
		e.radius = radius;
		elements.push_back (e);
	}
	void addEllipse (const CRect& r) { elements.push_back ({Element::kEllipse, r}); }
	void beginSubpath (const CPoint& p)
	{
		Element e {Element::kMoveTo, {}};
		e.point = p;
		elements.push_back (e);
	}
	void addLine (const CPoint& p)
	{
		Element e {Element::kLineTo, {}};
		e.point = p;
		elements.push_back (e);
	}
	// Angles in degrees, 0 pointing right, growing clockwise.
	void addArc (const CRect& r, double startAngle, double endAngle, bool clockwise)
	{
		Element e {Element::kArc, r};
		e.startAngle = startAngle;
		e.endAngle = endAngle;
		e.clockwise = clockwise;
		elements.push_back (e);
	}
	void closeSubpath () { elements.push_back ({Element::kClose, {}}); }
	const std::vector<Element>& getElements () const { return elements; }
	CRect getBoundingBox () const
	{
		CRect r;
		for (const auto& e : elements)
			r.unite (e.type == Element::kMoveTo || e.type == Element::kLineTo
			             ? CRect (e.point, CPoint (0.0001, 0.0001))
			             : e.rect);
		return r;
	}

private:
	std::vector<Element> elements;
};

} // namespace VSTGUI
