/*
 * A rectangle stored as four edges, so width and height are derived (right - left) and can be
 * negative until normalize swaps edges. setTopLeft moves only left and top and keeps right and
 * bottom fixed, which changes the size, while setWidth and setHeight move right and bottom.
 * offset, moveTo and inset shift edges in place and return *this for chaining. Emptiness, overlap
 * and point tests treat the right and bottom edges as exclusive.
 */
#pragma once
#include "cpoint.h"
#include <algorithm>

namespace VSTGUI
{

struct CRect
{
    constexpr CRect() = default;
    constexpr CRect(CCoord l, CCoord t, CCoord r, CCoord b) : left(l), top(t), right(r), bottom(b) {}
    constexpr CRect(const CPoint& origin, const CPoint& size)
        : left(origin.x), top(origin.y), right(origin.x + size.x), bottom(origin.y + size.y)
    {
    }

    CRect& operator()(CCoord l, CCoord t, CCoord r, CCoord b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
        return *this;
    }
    CCoord getWidth() const { return right - left; }
    CCoord getHeight() const { return bottom - top; }
    CRect& setWidth(CCoord w)
    {
        right = left + w;
        return *this;
    }
    CRect& setHeight(CCoord h)
    {
        bottom = top + h;
        return *this;
    }
    CPoint getTopLeft() const { return {left, top}; }
    CPoint getTopRight() const { return {right, top}; }
    CPoint getBottomLeft() const { return {left, bottom}; }
    CPoint getBottomRight() const { return {right, bottom}; }
    CPoint getCenter() const { return {left + getWidth() / 2., top + getHeight() / 2.}; }
    CPoint getSize() const { return {getWidth(), getHeight()}; }
    CRect& setTopLeft(const CPoint& p)
    {
        left = p.x;
        top = p.y;
        return *this;
    }
    CRect& setSize(const CPoint& s)
    {
        setWidth(s.x);
        return setHeight(s.y);
    }
    CRect& offset(CCoord x, CCoord y)
    {
        left += x;
        right += x;
        top += y;
        bottom += y;
        return *this;
    }
    CRect& offset(const CPoint& p) { return offset(p.x, p.y); }
    CRect& offsetInverse(const CPoint& p) { return offset(-p.x, -p.y); }
    // Shifts by the difference so the size is kept: a rect 10,10,30,20 moved to 0,0 becomes
    // 0,0,20,10.
    CRect& moveTo(CCoord x, CCoord y) { return offset(x - left, y - top); }
    CRect& moveTo(const CPoint& p) { return moveTo(p.x, p.y); }
    // Positive values shrink from both sides, so width drops by 2*dx: 0,0,10,10 inset by 2,1 gives
    // 2,1,8,9.
    CRect& inset(CCoord dx, CCoord dy)
    {
        left += dx;
        right -= dx;
        top += dy;
        bottom -= dy;
        return *this;
    }
    CRect& extend(CCoord dx, CCoord dy) { return inset(-dx, -dy); }
    CRect& normalize()
    {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
        return *this;
    }
    CRect& makeIntegral()
    {
        left = std::floor(left + 0.5);
        top = std::floor(top + 0.5);
        right = std::floor(right + 0.5);
        bottom = std::floor(bottom + 0.5);
        return *this;
    }
    // Zero-width or zero-height rects count as empty, as do inverted ones.
    bool isEmpty() const { return right <= left || bottom <= top; }
    // Half-open: the right and bottom edges are outside.
    bool pointInside(const CPoint& p) const
    {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    bool rectOverlap(const CRect& r) const
    {
        // Strict comparisons: rects that only share an edge, like 0..10 and 10..20, do not
        // overlap.
        return right > r.left && left < r.right && bottom > r.top && top < r.bottom;
    }
    CRect& bound(const CRect& r)
    {
        left = std::max(left, r.left);
        top = std::max(top, r.top);
        // Clamps right to no less than the new left, so a rect outside r collapses to zero width
        // instead of inverting: 50..60 bound to 0..20 gives left 50, right 50.
        right = std::max(left, std::min(right, r.right));
        bottom = std::max(top, std::min(bottom, r.bottom));
        return *this;
    }
    CRect& unite(const CRect& r)
    {
        // An empty side contributes nothing, so uniting with an empty rect never pulls edges
        // toward its coordinates.
        if (isEmpty())
            return *this = r;
        if (r.isEmpty())
            return *this;
        left = std::min(left, r.left);
        top = std::min(top, r.top);
        right = std::max(right, r.right);
        bottom = std::max(bottom, r.bottom);
        return *this;
    }
    bool operator==(const CRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const CRect& o) const { return !(*this == o); }

    CCoord left{0.};
    CCoord top{0.};
    CCoord right{0.};
    CCoord bottom{0.};
};

} // namespace VSTGUI
