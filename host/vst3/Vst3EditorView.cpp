#include "Vst3EditorView.h"

#include <cstring>

#include "Vst3Objects.h"
#include "Vst3Plugin.h"

using namespace vst3;

namespace {

#if defined(_WIN32)
constexpr FIDString kNativeType = kPlatformTypeHWND;
#else
constexpr FIDString kNativeType = kPlatformTypeX11EmbedWindowID;
#endif

bool isNativeType(FIDString type) { return type && std::strcmp(type, kNativeType) == 0; }

}  // namespace

Vst3EditorView::Vst3EditorView(Vst3Plugin& plugin) : plugin_(plugin) {
    static_cast<IEditController&>(plugin_).addRef();
}

Vst3EditorView::~Vst3EditorView() {
    removed();
    setFrame(nullptr);
    plugin_.viewClosed(this);
    static_cast<IEditController&>(plugin_).release();
}

tresult Vst3EditorView::queryInterface(const TUID iid, void** object) {
    void* found = nullptr;
    if (kFUnknownIid.matches(iid) || kIPlugViewIid.matches(iid))
        found = static_cast<IPlugView*>(this);
    else if (kITimerHandlerIid.matches(iid))
        found = static_cast<ITimerHandler*>(this);
    return handOut(*this, found, object);
}

uint32 Vst3EditorView::addRef() { return references_.add(); }

uint32 Vst3EditorView::release() { return dropReference(this, references_); }

tresult Vst3EditorView::isPlatformTypeSupported(FIDString type) { return isNativeType(type) ? kResultTrue : kResultFalse; }

// Attaching again first closes the editor opened before, so hosts may attach and remove
// any number of times.
tresult Vst3EditorView::attached(void* parent, FIDString type) {
    if (!parent || !isNativeType(type)) return kInvalidArgument;
    const EffectInstance* effect = plugin_.effect();
    if (!effect) return kNotInitialized;
    removed();
    open_ = effect->dispatch(effEditOpen, 0, 0, parent) != 0;
    if (!open_) return kResultFalse;
    startIdle();
    return kResultOk;
}

tresult Vst3EditorView::removed() {
    stopIdle();
    if (open_ && plugin_.effect()) plugin_.effect()->dispatch(effEditClose);
    open_ = false;
    return kResultOk;
}

tresult Vst3EditorView::onWheel(float) { return kResultFalse; }
tresult Vst3EditorView::onKeyDown(char16, int16, int16) { return kResultFalse; }
tresult Vst3EditorView::onKeyUp(char16, int16, int16) { return kResultFalse; }
tresult Vst3EditorView::onFocus(TBool) { return kResultOk; }
tresult Vst3EditorView::canResize() { return kResultFalse; }

bool Vst3EditorView::fixedSize(ViewRect& rect) const {
    std::uint32_t width = 0, height = 0;
    const EffectInstance* effect = plugin_.effect();
    if (!effect || !effect->editorSize(width, height)) return false;
    rect = ViewRect{0, 0, static_cast<int32>(width), static_cast<int32>(height)};
    return true;
}

tresult Vst3EditorView::getSize(ViewRect* size) {
    if (!size) return kInvalidArgument;
    return fixedSize(*size) ? kResultOk : kResultFalse;
}

// The editors have one size: any other is refused.
tresult Vst3EditorView::onSize(ViewRect* newSize) {
    ViewRect fixed{};
    if (!newSize) return kInvalidArgument;
    if (!fixedSize(fixed)) return kResultFalse;
    const bool same = newSize->right - newSize->left == fixed.right && newSize->bottom - newSize->top == fixed.bottom;
    return same ? kResultOk : kResultFalse;
}

tresult Vst3EditorView::checkSizeConstraint(ViewRect* rect) {
    ViewRect fixed{};
    if (!rect) return kInvalidArgument;
    if (!fixedSize(fixed)) return kResultFalse;
    rect->right = rect->left + fixed.right;
    rect->bottom = rect->top + fixed.bottom;
    return kResultOk;
}

tresult Vst3EditorView::setFrame(IPlugFrame* frame) {
    holdReference(frame_, frame);
    return kResultOk;
}

void Vst3EditorView::onTimer() {
    if (!open_) return;
    if (const EffectInstance* effect = plugin_.effect()) effect->dispatch(effEditIdle);
    plugin_.sendEditorEvents();
}

void Vst3EditorView::startIdle() {
    void* loop = nullptr;
    if (frame_ && frame_->queryInterface(kIRunLoopIid.tuid(), &loop) == kResultOk && loop) {
        runLoop_ = static_cast<IRunLoop*>(loop);
        if (runLoop_->registerTimer(this, kIdlePeriodMs) == kResultOk) return;
        runLoop_->release();
        runLoop_ = nullptr;
    }
    nativeTimer_ = timer_.start(
        kIdlePeriodMs, [](const void* self) { const_cast<Vst3EditorView*>(static_cast<const Vst3EditorView*>(self))->onTimer(); },
        this);
}

void Vst3EditorView::stopIdle() {
    if (runLoop_) {
        runLoop_->unregisterTimer(this);
        runLoop_->release();
        runLoop_ = nullptr;
    }
    if (nativeTimer_) timer_.stop();
    nativeTimer_ = false;
}
