/*
 * A gradient's colour stops keyed by position, with factories that build one from a stop map or
 * from a two-stop start/end pair.
 */
#pragma once
#include "ccolor.h"
#include <map>

namespace VSTGUI
{

// Colour stops keyed by position 0..1.
class CGradient : public CBaseObject
{
  public:
    using ColorStopMap = std::multimap<double, CColor>;

    static CGradient* create(const ColorStopMap& stops) { return new CGradient(stops); }
    static CGradient* create(double start, double end, const CColor& c1, const CColor& c2)
    {
        return new CGradient({{start, c1}, {end, c2}});
    }

    explicit CGradient(const ColorStopMap& stops = {}) : stops(stops) {}
    // As a multimap, adding a stop at a position already used keeps both colours instead of
    // replacing one; stops stay sorted by position.
    void addColorStop(double start, const CColor& color) { stops.emplace(start, color); }
    const ColorStopMap& getColorStops() const { return stops; }

  private:
    ColorStopMap stops;
};

} // namespace VSTGUI
