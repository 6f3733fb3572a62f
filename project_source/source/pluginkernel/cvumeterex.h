#pragma once
// A level meter with its own envelope detector, drawn as a segmented bar (on- and off-bitmap split
// at the level) or as an analogue needle picked from a film strip.
#include "envelopedetector.h"
#include "vstgui/lib/controls/cvumeter.h"

namespace VSTGUI
{

class CVuMeterEx : public CVuMeter
{
  public:
    CVuMeterEx(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, int32_t nbLed, bool inverted,
               bool analogStyle, int32_t style = kVertical);

    // [main thread] sets up the detector and restarts its envelope at 0.
    void setupDetector(float rate, float attackMs, float releaseMs, bool analogTimeConstant,
                       int32_t detectMode, bool logOutput);
    // [main thread] analogue needle: frame height in pixels, rest frame of an inverted meter, frame count.
    void setAnalogFrames(double frameHeightPixels, double zeroFrameIndex, double frames);

    // [main thread] runs one detector step and draws; it allocates nothing.
    void draw(CDrawContext* context) override;

    bool isInverted() const { return inverted; }
    bool isAnalogStyle() const { return analogStyle; }
    double getZeroFrame() const { return zeroFrame; }
    double getFrameHeight() const { return frameHeight; }
    double getFrameCount() const { return frameCount; }
    const EnvelopeDetector& getDetector() const { return detector; }

  private:
    // The level after the meter's fall-off limit, remembered for the next redraw.
    float decayedValue();
    void drawBar(CDrawContext* context, CBitmap* onBitmap);
    void drawNeedle(CDrawContext* context, CBitmap* strip);

    bool inverted;
    bool analogStyle;
    double zeroFrame = 52.0;
    double frameHeight = 65.0;
    double frameCount = 80.0;
    EnvelopeDetector detector;
};

} // namespace VSTGUI
