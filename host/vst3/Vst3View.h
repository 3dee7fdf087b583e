// The editor side of the VST 3 interface: the plug-in's view, its content scale, the host's
// frame around it, and on Linux the host's run loop, through which the view gets its timer.
// Written from the format's public documentation.
#pragma once

#include "Vst3Base.h"

namespace vst3 {

struct ViewRect {
    int32 left;
    int32 top;
    int32 right;
    int32 bottom;
};

// Window types a view may be attached to.
constexpr FIDString kPlatformTypeHWND = "HWND";
constexpr FIDString kPlatformTypeX11EmbedWindowID = "X11EmbedWindowID";
// The one view type a controller creates.
constexpr FIDString kEditorViewType = "editor";

class IPlugFrame;

class IPlugView : public FUnknown {
public:
    virtual tresult ORVA_VST3_CALL isPlatformTypeSupported(FIDString type) = 0;
    virtual tresult ORVA_VST3_CALL attached(void* parent, FIDString type) = 0;
    virtual tresult ORVA_VST3_CALL removed() = 0;
    virtual tresult ORVA_VST3_CALL onWheel(float distance) = 0;
    virtual tresult ORVA_VST3_CALL onKeyDown(char16 key, int16 keyCode, int16 modifiers) = 0;
    virtual tresult ORVA_VST3_CALL onKeyUp(char16 key, int16 keyCode, int16 modifiers) = 0;
    virtual tresult ORVA_VST3_CALL getSize(ViewRect* size) = 0;
    virtual tresult ORVA_VST3_CALL onSize(ViewRect* newSize) = 0;
    virtual tresult ORVA_VST3_CALL onFocus(TBool state) = 0;
    virtual tresult ORVA_VST3_CALL setFrame(IPlugFrame* frame) = 0;
    virtual tresult ORVA_VST3_CALL canResize() = 0;
    virtual tresult ORVA_VST3_CALL checkSizeConstraint(ViewRect* rect) = 0;
};
constexpr Uid kIPlugViewIid = Uid::fromWords(0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29);

// Offered by a view that draws at the host's display scale. The host may set the factor at
// any time the view lives; a view that takes it (kResultTrue) asks the frame for its new
// size through resizeView.
class IPlugViewContentScaleSupport : public FUnknown {
public:
    using ScaleFactor = float;
    virtual tresult ORVA_VST3_CALL setContentScaleFactor(ScaleFactor factor) = 0;
};
constexpr Uid kIPlugViewContentScaleSupportIid = Uid::fromWords(0x65ED9690, 0x8AC44525, 0x8AADEF7A, 0x72EA703F);

class IPlugFrame : public FUnknown {
public:
    virtual tresult ORVA_VST3_CALL resizeView(IPlugView* view, ViewRect* newSize) = 0;
};
constexpr Uid kIPlugFrameIid = Uid::fromWords(0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3);

// Linux only: the host's event loop, which the frame also offers.
using FileDescriptor = int;
using TimerInterval = uint64;

class IEventHandler : public FUnknown {
public:
    virtual void ORVA_VST3_CALL onFDIsSet(FileDescriptor fd) = 0;
};
constexpr Uid kIEventHandlerIid = Uid::fromWords(0x561E65C9, 0x13A0496F, 0x813A2C35, 0x654D7983);

class ITimerHandler : public FUnknown {
public:
    virtual void ORVA_VST3_CALL onTimer() = 0;
};
constexpr Uid kITimerHandlerIid = Uid::fromWords(0x10BDD94F, 0x41424774, 0x821FAD8F, 0xECA72CA9);

class IRunLoop : public FUnknown {
public:
    virtual tresult ORVA_VST3_CALL registerEventHandler(IEventHandler* handler, FileDescriptor fd) = 0;
    virtual tresult ORVA_VST3_CALL unregisterEventHandler(IEventHandler* handler) = 0;
    virtual tresult ORVA_VST3_CALL registerTimer(ITimerHandler* handler, TimerInterval milliseconds) = 0;
    virtual tresult ORVA_VST3_CALL unregisterTimer(ITimerHandler* handler) = 0;
};
constexpr Uid kIRunLoopIid = Uid::fromWords(0x18C35366, 0x97764F1A, 0x9C5B8385, 0x7A871389);

static_assert(sizeof(ViewRect) == 16, "ViewRect layout");

}  // namespace vst3
