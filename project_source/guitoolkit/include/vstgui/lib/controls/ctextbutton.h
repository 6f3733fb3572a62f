/*
 * Button that draws itself from a title, gradients, frame colours, frame width and corner radius
 * rather than from bitmaps. drawButton's flag picks between the plain look and the highlighted
 * look. The Style chooses kick or on/off behaviour, which the mouse, cancel and key handlers carry
 * out. Colour and size setters only assign. setTitle also calls invalid(). Font, gradients and
 * style are set out of line.
 */
#pragma once
#include "../ccolor.h"
#include "../cdrawcontext.h"
#include "ccontrol.h"
#include <string>

namespace VSTGUI
{

// A button drawn with gradients and a title; kick (momentary) or on/off style.
class CTextButton : public CControl
{
  public:
    enum Style
    {
        // kKickStyle is 0 and kOnOffStyle follows as 1; the constructor's default is kKickStyle.
        kKickStyle = 0,
        kOnOffStyle
    };

    CTextButton(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
                UTF8StringPtr title = nullptr, Style style = kKickStyle);
    ~CTextButton() override;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;

    void setTitle(UTF8StringPtr t)
    {
        // A null pointer is stored as an empty title, so getTitle always returns a valid string.
        title = t ? t : "";
        // The title is part of what draw shows, so the view is marked for redrawing here; the
        // inline colour and size setters do not do this.
        invalid();
    }
    const std::string& getTitle() const { return title; }
    void setStyle(Style s);
    Style getStyle() const { return style; }
    void setFont(CFontDesc* f);
    CFontDesc* getFont() const { return font; }
    void setTextColor(const CColor& c) { textColor = c; }
    CColor getTextColor() const { return textColor; }
    void setTextColorHighlighted(const CColor& c) { textColorHighlighted = c; }
    CColor getTextColorHighlighted() const { return textColorHighlighted; }
    void setGradient(CGradient* g);
    CGradient* getGradient() const { return gradient; }
    void setGradientHighlighted(CGradient* g);
    CGradient* getGradientHighlighted() const { return gradientHighlighted; }
    void setFrameColor(const CColor& c) { frameColor = c; }
    CColor getFrameColor() const { return frameColor; }
    void setFrameColorHighlighted(const CColor& c) { frameColorHighlighted = c; }
    CColor getFrameColorHighlighted() const { return frameColorHighlighted; }
    void setFrameWidth(CCoord w) { frameWidth = w; }
    CCoord getFrameWidth() const { return frameWidth; }
    void setRoundRadius(CCoord r) { roundRadius = r; }
    CCoord getRoundRadius() const { return roundRadius; }
    void setTextAlignment(CHoriTxtAlign a) { horiTxtAlign = a; }
    CHoriTxtAlign getTextAlignment() const { return horiTxtAlign; }

  protected:
    // Draws frame, gradient and title in the on or off appearance.
    void drawButton(CDrawContext* context, bool highlighted);

    std::string title;
    Style style;
    CFontDesc* font{nullptr};
    CColor textColor{kBlackCColor};
    CColor textColorHighlighted{kWhiteCColor};
    CColor frameColor{kBlackCColor};
    CColor frameColorHighlighted{kBlackCColor};
    // Raw pointers that start as null, unlike the plain CColor fields, and are changed through the
    // out-of-line setters.
    CGradient* gradient{nullptr};
    CGradient* gradientHighlighted{nullptr};
    CCoord frameWidth{1.};
    CCoord roundRadius{6.};
    CHoriTxtAlign horiTxtAlign{kCenterText};
    float fEntryState{0.f};
};

} // namespace VSTGUI
