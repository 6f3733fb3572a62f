namespace VSTGUI{}
#include "../iplatformframe.h"
namespace VSTGUI { std::unique_ptr<IPlatformFrame> createX11Frame (CFrame*, const CRect&, void*, IPlatformFrameConfig*) { return nullptr; } }
