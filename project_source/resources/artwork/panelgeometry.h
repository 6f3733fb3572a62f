#pragma once
// Where the pedal's parts sit on a 741 x 679 page. The numbers follow the views of the layout
// (PluginGUI.uidesc): the pedal is centred on the knob columns and the foot switch, the control
// plate holds every knob, caption, value field and menu of the pages "Main", "MainR" and
// "Options", and the lamp and the foot switch sit where their buttons are placed.

namespace Artwork::PanelGeometry
{
constexpr int pageWidth = 741;
constexpr int pageHeight = 679;

// Centre line of the knob columns (278 and 448) and of the foot switch (216 + 5 + 290 / 2).
constexpr double centreX = 366;

// The enamelled enclosure.
constexpr double pedalLeft = 168;
constexpr double pedalTop = 14;
constexpr double pedalWidth = 396;
constexpr double pedalHeight = 652;
constexpr double pedalRadius = 26;

// The inset control plate: from the lamp (y 60) to below the lowest value field (y 330),
// from the "Options" caption (x 195) to the right-hand knobs and the "R" caption (x 550).
constexpr double plateLeft = 187;
constexpr double plateTop = 56;
constexpr double plateWidth = 358;
constexpr double plateHeight = 290;
constexpr double plateRadius = 14;

// The foot switch bitmap: the assembly at 216,375 places it at 5,5.
constexpr double switchLeft = 221;
constexpr double switchTop = 380;
constexpr double switchWidth = 290;
constexpr double switchHeight = 214;

// Header (brand) and footer (product line) bands, between plate/switch and the enclosure edge.
constexpr double headerTop = 23;
constexpr double footerTop = 606;
} // namespace Artwork::PanelGeometry
