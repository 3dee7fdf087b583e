// The plug-in's editor as a VST 3 view: the VST 2 editor opened into the host's window
// (an X11 window on Linux, an HWND on Windows) at the size it gives for its current scale,
// idling from a timer while attached: the host's run loop on Linux (its frame offers
// IRunLoop), a Win32 timer of the adapter's own on Windows. Each idle call also hands the
// editor's edits to the host. The host's content scale goes to the editor as the VST 2
// scale call; when the open editor asks for a new window size, the view asks the frame.
// The user cannot drag it to other sizes. The view holds a reference to its plug-in
// object for as long as it lives.
#pragma once

#include "EditorWindow.h"
#include "NativeIdleTimer.h"
#include "Vst3Objects.h"
#include "Vst3View.h"

class Vst3Plugin;

class Vst3EditorView final : public vst3::IPlugView,
                             public vst3::IPlugViewContentScaleSupport,
                             public vst3::ITimerHandler,
                             private EditorWindowListener {
public:
    explicit Vst3EditorView(Vst3Plugin& plugin);

    vst3::tresult ORVA_VST3_CALL queryInterface(const vst3::TUID iid, void** object) override;
    vst3::uint32 ORVA_VST3_CALL addRef() override;
    vst3::uint32 ORVA_VST3_CALL release() override;

    vst3::tresult ORVA_VST3_CALL isPlatformTypeSupported(vst3::FIDString type) override;
    vst3::tresult ORVA_VST3_CALL attached(void* parent, vst3::FIDString type) override;
    vst3::tresult ORVA_VST3_CALL removed() override;
    vst3::tresult ORVA_VST3_CALL onWheel(float distance) override;
    vst3::tresult ORVA_VST3_CALL onKeyDown(vst3::char16 key, vst3::int16 keyCode, vst3::int16 modifiers) override;
    vst3::tresult ORVA_VST3_CALL onKeyUp(vst3::char16 key, vst3::int16 keyCode, vst3::int16 modifiers) override;
    vst3::tresult ORVA_VST3_CALL getSize(vst3::ViewRect* size) override;
    vst3::tresult ORVA_VST3_CALL onSize(vst3::ViewRect* newSize) override;
    vst3::tresult ORVA_VST3_CALL onFocus(vst3::TBool state) override;
    vst3::tresult ORVA_VST3_CALL setFrame(vst3::IPlugFrame* frame) override;
    vst3::tresult ORVA_VST3_CALL canResize() override;
    vst3::tresult ORVA_VST3_CALL checkSizeConstraint(vst3::ViewRect* rect) override;

    vst3::tresult ORVA_VST3_CALL setContentScaleFactor(ScaleFactor factor) override;

    // ITimerHandler: the host's run loop calls this while the view is attached.
    void ORVA_VST3_CALL onTimer() override;

private:
    template <typename Object>
    friend vst3::uint32 dropReference(Object* self, ReferenceCount& references);
    ~Vst3EditorView();
    Vst3EditorView(const Vst3EditorView&) = delete;
    Vst3EditorView& operator=(const Vst3EditorView&) = delete;

    bool editorSize(vst3::ViewRect& rect) const;
    bool isRequestedSize(const vst3::ViewRect& rect) const;
    bool editorResizeRequested(std::int32_t width, std::int32_t height) override;
    void startIdle();
    void stopIdle();

    static constexpr vst3::uint32 kIdlePeriodMs = 20;
    ReferenceCount references_;
    Vst3Plugin& plugin_;
    vst3::IPlugFrame* frame_ = nullptr;   // referenced while set
    vst3::IRunLoop* runLoop_ = nullptr;   // referenced while the timer runs
    bool open_ = false;
    vst3::ViewRect requested_{};          // the size the open editor last asked for; empty when none
    bool nativeTimer_ = false;
    NativeIdleTimer timer_;
};
