#pragma once
#include "crect.h"

namespace VSTGUI
{

class CFrame;

enum CKnobMode
{
    kCircularMode = 0,
    kRelativCircularMode,
    kLinearMode
};

// What the toolkit asks of the editor that owns a frame.
class VSTGUIEditorInterface
{
  public:
    virtual ~VSTGUIEditorInterface() = default;
    // [main thread] called while a modal loop or long operation keeps the editor busy.
    virtual void doIdleStuff() {}
    // [main thread] kCircularMode, kRelativCircularMode or kLinearMode; -1 for the default.
    virtual int32_t getKnobMode() const { return -1; }
    // [main thread] a control of this tag starts or ends a user edit.
    virtual bool beginEdit(int32_t /*index*/) { return false; }
    virtual bool endEdit(int32_t /*index*/) { return false; }
    // [main thread] asks the editor before the frame takes a new size.
    virtual bool beforeSizeChange(const CRect& /*newSize*/, const CRect& /*oldSize*/) { return true; }
    virtual CFrame* getFrame() const { return frame; }

  protected:
    CFrame* frame{nullptr};
};

} // namespace VSTGUI
