/*
 * A 2D affine transform stored as six coefficients, with composition, mapping of points and
 * rectangles, and inversion. translate adds straight onto the offset, so it acts after the
 * existing transform. scale premultiplies, so it also scales any offset already present. Example:
 * translate(10, 0) then scale(2, 2) leaves dx = 20.
 */
#pragma once
#include "crect.h"

namespace VSTGUI
{

// Affine transform: x' = m11*x + m12*y + dx, y' = m21*x + m22*y + dy.
struct CGraphicsTransform
{
    CCoord m11{1.}, m12{0.}, m21{0.}, m22{1.}, dx{0.}, dy{0.};

    CGraphicsTransform() = default;
    CGraphicsTransform(CCoord a11, CCoord a12, CCoord a21, CCoord a22, CCoord tx, CCoord ty)
        : m11(a11), m12(a12), m21(a21), m22(a22), dx(tx), dy(ty)
    {
    }

    CGraphicsTransform& translate(CCoord x, CCoord y)
    {
        dx += x;
        dy += y;
        return *this;
    }
    CGraphicsTransform& translate(const CPoint& p) { return translate(p.x, p.y); }
    CGraphicsTransform& scale(CCoord x, CCoord y)
    {
        *this = CGraphicsTransform(x, 0, 0, y, 0, 0) * *this;
        return *this;
    }
    // Compares exactly with the identity, so tiny floating-point leftovers count as not invariant.
    bool isInvariant() const { return *this == CGraphicsTransform(); }
    bool operator==(const CGraphicsTransform& o) const
    {
        return m11 == o.m11 && m12 == o.m12 && m21 == o.m21 && m22 == o.m22 && dx == o.dx && dy == o.dy;
    }
    bool operator!=(const CGraphicsTransform& o) const { return !(*this == o); }

    // Applies `other` first, then this transform.
    CGraphicsTransform operator*(const CGraphicsTransform& o) const
    {
        // Example: this scales by 2 and o translates by dx = 5. The result has m11 = 2 and dx =
        // 2*5 = 10, so x = 0 goes to 5 first and is then doubled to 10.
        return {m11 * o.m11 + m12 * o.m21, m11 * o.m12 + m12 * o.m22,    m21 * o.m11 + m22 * o.m21,
                m21 * o.m12 + m22 * o.m22, m11 * o.dx + m12 * o.dy + dx, m21 * o.dx + m22 * o.dy + dy};
    }
    CPoint& transform(CPoint& p) const
    {
        const CCoord x = m11 * p.x + m12 * p.y + dx;
        // x goes into a temporary first because p.y's formula still needs the old p.x.
        p.y = m21 * p.x + m22 * p.y + dy;
        p.x = x;
        return p;
    }
    CRect& transform(CRect& r) const
    {
        // Only the top-left and bottom-right corners are mapped, then the rectangle is normalized.
        // A negative scale that swaps them still gives a positive-size rectangle; the other two
        // corners are not considered.
        CPoint a = r.getTopLeft(), b = r.getBottomRight();
        transform(a);
        transform(b);
        r = CRect(a.x, a.y, b.x, b.y);
        return r.normalize();
    }
    // A singular matrix yields the identity rather than dividing by zero.
    CGraphicsTransform inverse() const
    {
        const CCoord det = m11 * m22 - m12 * m21;
        if (det == 0.)
            return {};
        // Inverts the 2x2 part, then maps the old offset through it and negates it. Example: x' =
        // 2x + 10 gives i11 = 0.5 and dx = -5, sending 30 back to 10.
        const CCoord i11 = m22 / det, i12 = -m12 / det, i21 = -m21 / det, i22 = m11 / det;
        return {i11, i12, i21, i22, -(i11 * dx + i12 * dy), -(i21 * dx + i22 * dy)};
    }
};

} // namespace VSTGUI
