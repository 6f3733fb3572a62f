/*
 * Defines the style bits used by display-like controls and CParamDisplay, a control that draws a
 * box around a text obtained from the virtual getDisplayText. CTextLabel and COptionMenu override
 * that method to show their own text instead of a value. Appearance lives in plain fields with
 * inline setters that only assign: colours, frame width, corner radius, text inset, alignment,
 * precision and antialiasing. valueToString lets the owner supply its own conversion of a value to
 * text. The font is set out of line, unlike the other appearance fields.
 */
#pragma once
#include "../ccolor.h"
#include "../cdrawcontext.h"
#include "ccontrol.h"
#include <functional>
#include <string>

namespace VSTGUI
{

// Each enumerator is a separate bit, so several can be ORed into the one int32_t style a display
// holds.
enum CParamDisplayStyle
{
    k3DIn = 1 << 0,
    k3DOut = 1 << 1,
    kShadowText = 1 << 2,
    kNoTextStyle = 1 << 3,
    kNoDrawStyle = 1 << 4,
    kNoFrame = 1 << 5,
    kRoundRectStyle = 1 << 6,
    kDoubleClickStyle = 1 << 7
};

// Shows a value (or a text) in a box: back colour, frame, font, alignment, 3D and shadow styles.
class CParamDisplay : public CControl
{
  public:
    using ValueToStringFunction = std::function<bool(float value, std::string& result, CParamDisplay*)>;

    // With the default style of 0, none of the CParamDisplayStyle bits is set.
    CParamDisplay(const CRect& size, CBitmap* background = nullptr, int32_t style = 0);
    ~CParamDisplay() override;

    void draw(CDrawContext* context) override;

    // Out of line, unlike the colour and size setters; the font field is a raw pointer that starts
    // as null.
    void setFont(CFontDesc* font);
    CFontDesc* getFont() const { return font; }
    void setFontColor(const CColor& c) { fontColor = c; }
    CColor getFontColor() const { return fontColor; }
    void setBackColor(const CColor& c) { backColor = c; }
    CColor getBackColor() const { return backColor; }
    void setFrameColor(const CColor& c) { frameColor = c; }
    CColor getFrameColor() const { return frameColor; }
    void setShadowColor(const CColor& c) { shadowColor = c; }
    CColor getShadowColor() const { return shadowColor; }
    void setHoriAlign(CHoriTxtAlign a) { horiTxtAlign = a; }
    CHoriTxtAlign getHoriAlign() const { return horiTxtAlign; }
    void setStyle(int32_t s) { style = s; }
    int32_t getStyle() const { return style; }
    void setFrameWidth(CCoord w) { frameWidth = w; }
    CCoord getFrameWidth() const { return frameWidth; }
    void setRoundRectRadius(CCoord r) { roundRectRadius = r; }
    CCoord getRoundRectRadius() const { return roundRectRadius; }
    void setTextInset(const CPoint& p) { textInset = p; }
    CPoint getTextInset() const { return textInset; }
    void setPrecision(uint8_t p) { valuePrecision = p; }
    uint8_t getPrecision() const { return valuePrecision; }
    void setAntialias(bool state) { antialias = state; }
    bool getAntialias() const { return antialias; }
    void setValueToStringFunction(const ValueToStringFunction& f) { valueToString = f; }

  protected:
    // The text the box shows; a plain display formats its value.
    virtual std::string getDisplayText() const;
    void drawBack(CDrawContext* context);
    void drawPlatformText(CDrawContext* context, const std::string& text, const CRect& rect);

    // Given the value, the callback writes the text into result and returns a bool; the display
    // itself comes as the third argument.
    ValueToStringFunction valueToString;
    CFontDesc* font{nullptr};
    CColor fontColor{kWhiteCColor};
    CColor backColor{kBlackCColor};
    CColor frameColor{kBlackCColor};
    CColor shadowColor{kRedCColor};
    CPoint textInset;
    CHoriTxtAlign horiTxtAlign{kCenterText};
    // Unlike the neighbouring fields, it has no default initialiser, so its value comes from the
    // constructor.
    int32_t style;
    CCoord frameWidth{1.};
    CCoord roundRectRadius{6.};
    uint8_t valuePrecision{2};
    bool antialias{true};
};

} // namespace VSTGUI
