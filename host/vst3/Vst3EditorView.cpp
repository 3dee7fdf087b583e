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
    else if (kIPlugViewContentScaleSupportIid.matches(iid))
        found = static_cast<IPlugViewContentScaleSupport*>(this);
    else if (kITimerHandlerIid.matches(iid))
        found = static_cast<ITimerHandler*>(this);
    return handOut(*this, found, object);
}

uint32 Vst3EditorView::addRef() { return references_.add(); }

uint32 Vst3EditorView::release() { return dropReference(this, references_); }

tresult Vst3EditorView::isPlatformTypeSupported(FIDString type) { return isNativeType(type) ? kResultTrue : kResultFalse; }

// Attaching again first closes the editor opened before, so hosts may attach and remove
// any number of times. The view hears the editor's size requests from before it opens
// until it is removed.
tresult Vst3EditorView::attached(void* parent, FIDString type) {
    if (!parent || !isNativeType(type)) return kInvalidArgument;
    const EffectInstance* effect = plugin_.effect();
    if (!effect) return kNotInitialized;
    removed();
    open_ = effect->openEditor(parent, *this);
    if (!open_) return kResultFalse;
    startIdle();
    return kResultOk;
}

// The size requests stop before the editor closes, so nothing reaches the frame once removed.
tresult Vst3EditorView::removed() {
    stopIdle();
    const EffectInstance* effect = plugin_.effect();
    if (effect && open_) effect->closeEditor();
    open_ = false;
    requested_ = ViewRect{};
    return kResultOk;
}

tresult Vst3EditorView::setContentScaleFactor(ScaleFactor factor) {
    const EffectInstance* effect = plugin_.effect();
    return effect && effect->setEditorScale(factor) ? kResultTrue : kResultFalse;
}

// [ui-thread] The editor has rebuilt itself at a new size (its scale changed); the frame
// resizes the host's window and then calls onSize with that size.
bool Vst3EditorView::editorResizeRequested(std::int32_t width, std::int32_t height) {
    if (!open_ || !frame_) return false;
    requested_ = ViewRect{0, 0, width, height};
    ViewRect newSize = requested_;
    return frame_->resizeView(this, &newSize) == kResultTrue;
}

tresult Vst3EditorView::onWheel(float) { return kResultFalse; }
tresult Vst3EditorView::onKeyDown(char16, int16, int16) { return kResultFalse; }
tresult Vst3EditorView::onKeyUp(char16, int16, int16) { return kResultFalse; }
tresult Vst3EditorView::onFocus(TBool) { return kResultOk; }
tresult Vst3EditorView::canResize() { return kResultFalse; }

// The editor's size at its current scale, as effEditGetRect gives it.
bool Vst3EditorView::editorSize(ViewRect& rect) const {
    std::uint32_t width = 0, height = 0;
    const EffectInstance* effect = plugin_.effect();
    if (!effect || !effect->editorSize(width, height)) return false;
    rect = ViewRect{0, 0, static_cast<int32>(width), static_cast<int32>(height)};
    return true;
}

bool Vst3EditorView::isRequestedSize(const ViewRect& rect) const {
    return requested_.right > 0 && rect.right - rect.left == requested_.right &&
           rect.bottom - rect.top == requested_.bottom;
}

tresult Vst3EditorView::getSize(ViewRect* size) {
    if (!size) return kInvalidArgument;
    return editorSize(*size) ? kResultOk : kResultFalse;
}

// At each scale the editor has one size: that one, or the one it asked the frame for, is
// accepted, any other refused.
tresult Vst3EditorView::onSize(ViewRect* newSize) {
    ViewRect current{};
    if (!newSize) return kInvalidArgument;
    if (!editorSize(current)) return kResultFalse;
    const bool same = newSize->right - newSize->left == current.right && newSize->bottom - newSize->top == current.bottom;
    return same || isRequestedSize(*newSize) ? kResultOk : kResultFalse;
}

tresult Vst3EditorView::checkSizeConstraint(ViewRect* rect) {
    ViewRect current{};
    if (!rect) return kInvalidArgument;
    if (!editorSize(current)) return kResultFalse;
    rect->right = rect->left + current.right;
    rect->bottom = rect->top + current.bottom;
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
