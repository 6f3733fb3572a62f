/*
 * A 2-D point of CCoord values with in-place offsets that return *this for chaining, and value
 * operators built on them; += and -= go through offset and offsetInverse, so coordinates only move
 * there.
 */
#pragma once
#include "vstguibase.h"
#include <cmath>

namespace VSTGUI
{

struct CPoint
{
    constexpr CPoint() = default;
    constexpr CPoint(CCoord x, CCoord y) : x(x), y(y) {}

    CPoint& offset(CCoord dx, CCoord dy)
    {
        x += dx;
        y += dy;
        return *this;
    }
    CPoint& offset(const CPoint& p) { return offset(p.x, p.y); }
    CPoint& offsetInverse(const CPoint& p) { return offset(-p.x, -p.y); }
    CPoint& makeIntegral()
    {
        // Rounds halves upward: 2.5 becomes 3, -2.5 becomes -2.
        x = std::floor(x + 0.5);
        y = std::floor(y + 0.5);
        return *this;
    }
    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const CPoint& o) const { return !(*this == o); }
    CPoint operator+(const CPoint& o) const { return {x + o.x, y + o.y}; }
    CPoint operator-(const CPoint& o) const { return {x - o.x, y - o.y}; }
    CPoint operator-() const { return {-x, -y}; }
    CPoint& operator+=(const CPoint& o) { return offset(o); }
    CPoint& operator-=(const CPoint& o) { return offsetInverse(o); }

    CCoord x{0.};
    CCoord y{0.};
};

} // namespace VSTGUI
