/*
 * Implements the editor's top-level view. It owns the native child window created at construction,
 * a retained background bitmap and a growable array of child views. It routes paints, clicks,
 * drops, wheel turns and idle passes to those views. Hit testing walks the array from its end, so
 * the view added last is on top. A modal view, when one is set, takes updates and clicks ahead of
 * the others. Platform callbacks arrive through WindowLink, which builds a DrawContext for each
 * paint or click and clears the frame's window pointers when the native window is destroyed.
 */
#include "EditorFrame.h"

#include <new>

#include "Bitmap.h"
#include "DrawContext.h"
#include "EditBoxColours.h"
#include "EditorWindowClass.h"
#include "GuiEditor.h"
#include "KnobMode.h"

#include "AudioEffectX.h"

EditorFrame::EditorFrame(const Rect& frameSize, void* parent, GuiEditor* owner, DisplayScale displayScale)
    : View(frameSize), editor(owner), parentWindow(parent), scale(displayScale) {
    // Without a parent, or if the window class does not register, the frame has no window; idle,
    // drawSingleView and setCursor then do nothing.
    if (!parent) return;
    windowClassRegistered = editorwindowclass::registerClass();
    if (!windowClassRegistered) return;
    // The window is sized in device pixels: a 400 x 300 frame at 150 % gives 600 x 450.
    window = platform::createChildWindow(parent, editorwindowclass::className(), scale.toDevice(frameSize.width()),
                                         scale.toDevice(frameSize.height()), &link);
}

EditorFrame::~EditorFrame() {
    if (window) {
        // Puts back the cursor that was current before setCursor first changed it.
        if (!savedCursor) savedCursor = platform::currentCursor(window);
        platform::applyCursor(window, savedCursor);
    }
    // The modal view is not owned and may be one of the views released below.
    modalView = nullptr;
    // Views are released before the window is destroyed, and the window is destroyed before its
    // class is unregistered.
    removeAllViews(true);
    if (background) background->release();
    background = nullptr;
    if (window) platform::destroyWindow(window);
    window = nullptr;
    if (windowClassRegistered) editorwindowclass::unregisterClass();
    delete[] views;
}

bool EditorFrame::grow() {
    // If the allocation fails, the list is emptied and capacity set to 0, and addView returns
    // false.
    View** bigger = new (std::nothrow) View*[std::size_t(capacity + kGrowBy)];
    if (!bigger) {
        delete[] views;
        views = nullptr;
        capacity = 0;
        count = 0;
        return false;
    }
    for (std::int32_t i = 0; i < count; ++i) bigger[i] = views[i];
    delete[] views;
    views = bigger;
    capacity += kGrowBy;
    return true;
}

bool EditorFrame::addView(View* view) {
    if (!view) return false;
    if (count == capacity && !grow()) return false;
    views[count++] = view;
    // The view learns its frame before onAttached runs, so it can use the frame in that callback.
    view->setFrame(this);
    view->onAttached(this);
    return true;
}

bool EditorFrame::removeView(View* view, bool releaseView) {
    for (std::int32_t i = 0; i < count; ++i) {
        if (views[i] != view) continue;
        // Shifts the later views down by one, keeping the drawing and hit-test order of the rest.
        for (std::int32_t k = i + 1; k < count; ++k) views[k - 1] = views[k];
        --count;
        // The focus and modal pointers are cleared so that neither names a view about to be
        // released.
        if (focusView == view) focusView = nullptr;
        if (modalView == view) modalView = nullptr;
        view->onRemoved(this);
        if (releaseView) view->release();
        return true;
    }
    return false;
}

bool EditorFrame::removeAllViews(bool releaseViews) {
    if (focusView) {
        // The focused view loses focus while it is still in the list.
        focusView->loseFocus(nullptr);
        focusView = nullptr;
    }
    // Taken off the list first, so a view's onRemoved sees a consistent frame.
    while (count > 0) {
        View* view = views[--count];
        view->onRemoved(this);
        if (releaseViews) view->release();
    }
    return true;
}

bool EditorFrame::contains(View* view) {
    for (std::int32_t i = 0; i < count; ++i)
        if (views[i] == view) return true;
    return false;
}

void EditorFrame::setBackgroundBitmap(Bitmap* bitmap) {
    if (background) background->release();
    background = bitmap;
    if (background) background->retain();
}

bool EditorFrame::setModalView(View* view) {
    // A second modal view is refused while one is set. Passing null clears the current one and
    // calls its onRemoved.
    if (view && modalView) return false;
    if (modalView) modalView->onRemoved(this);
    modalView = view;
    if (modalView) modalView->onAttached(this);
    return true;
}

void EditorFrame::setFocusView(View* view) {
    View* previous = focusView;
    focusView = view;
    // The old view hears loseFocus only after focusView has changed. Setting the same view again
    // does not call it.
    if (previous && previous != view) previous->loseFocus(nullptr);
}

// Every view draws through update, whose guard keeps a control dirty when its value
// changed on the audio thread while it drew; a view that was dirty before stays dirty.
void EditorFrame::drawViewsKeepingDirty(DrawContext* context) {
    for (std::int32_t i = 0; i < count; ++i) {
        const bool wasDirty = views[i]->needsRedraw();
        views[i]->markDirty(true);
        views[i]->update(context);
        if (wasDirty) views[i]->markDirty(true);
    }
}

void EditorFrame::draw(DrawContext* context) {
    // Clearing this flag lets idle begin drawing dirty views.
    awaitingFirstPaint = false;
    // The background is drawn at its own size from the frame's top-left corner, under every view.
    if (background && context)
        background->draw(*context, Rect(0, 0, background->getWidth(), background->getHeight()));
    drawViewsKeepingDirty(context);
    // The modal view is drawn last, so it covers the others.
    if (modalView) modalView->draw(context);
}

void EditorFrame::update(DrawContext* context) {
    if (!open) return;
    // While a modal view is set, only it is updated. A dirty frame redraws everything and is then
    // marked clean; otherwise each view's update decides whether it draws.
    if (modalView) {
        modalView->update(context);
    } else if (needsRedraw()) {
        draw(context);
        markDirty(false);
    } else {
        for (std::int32_t i = 0; i < count; ++i) views[i]->update(context);
    }
}

void EditorFrame::mouseDown(DrawContext* context, Point& where) {
    if (focusView) {
        // focusView is cleared before loseFocus is called, so the callback runs with no focus set.
        View* losing = focusView;
        focusView = nullptr;
        losing->loseFocus(nullptr);
    }
    if (modalView) {
        // A click outside the modal view goes nowhere.
        if (modalView->getSize().contains(where)) modalView->mouseDown(context, where);
        return;
    }
    for (std::int32_t i = count - 1; i >= 0; --i) {
        View* view = views[i];
        if (view->getMouseEnabled() && view->getSize().contains(where)) {
            view->mouseDown(context, where);
            return;
        }
    }
    // A click that hits no mouse-enabled view goes to the editor as a background click.
    if (editor) editor->backgroundClicked(context, where);
}

bool EditorFrame::onDrop(DrawContext* context, void** items, std::int32_t itemCount, std::int32_t type, Point where) {
    // Drops are refused while a modal view is set or any view has focus.
    if (modalView || focusView) return false;
    for (std::int32_t i = count - 1; i >= 0; --i) {
        View* view = views[i];
        if (view->getMouseEnabled() && view->getSize().contains(where) &&
            view->onDrop(context, items, itemCount, type, where))
            return true;
    }
    return false;
}

bool EditorFrame::onWheel(DrawContext* context, const Point& where, float distance) {
    if (modalView) return modalView->onWheel(context, where, distance);
    for (std::int32_t i = count - 1; i >= 0; --i) {
        View* view = views[i];
        if (view->getMouseEnabled() && view->getSize().contains(where)) return view->onWheel(context, where, distance);
    }
    return false;
}

bool EditorFrame::anythingDirty() {
    // A modal view counts as dirty, so idle keeps giving it update passes.
    if (modalView || needsRedraw()) return true;
    for (std::int32_t i = 0; i < count; ++i)
        if (views[i]->needsRedraw()) return true;
    return false;
}

void EditorFrame::idle() {
    // Idle draws only after the first paint, and only when something is dirty. It makes a window
    // canvas just for that pass.
    if (!open || awaitingFirstPaint || !window || !anythingDirty()) return;
    std::unique_ptr<Canvas> canvas = platform::windowCanvas(window);
    if (!canvas) return;
    DrawContext context(this, canvas.get(), window);
    update(&context);
}

void EditorFrame::pumpWindowEvents() {
    if (window && open) platform::pumpWindowEvents(window);
}

void EditorFrame::drawSingleView(View* view) {
    if (!window || !open) return;
    std::unique_ptr<Canvas> canvas = platform::windowCanvas(window);
    if (!canvas) return;
    DrawContext context(this, canvas.get(), window);
    // A view that is not in the list redraws the whole frame instead.
    if (view && contains(view))
        view->draw(&context);
    else
        draw(&context);
}

void EditorFrame::cursorPosition(Point& point) {
    const Point screen = platform::cursorScreenPosition();
    // Without a window, the origin is a default Point.
    const Point origin = window ? platform::windowScreenOrigin(window) : Point();
    point = scale.toDesigned(Point(screen.h - origin.h, screen.v - origin.v));
}

View* EditorFrame::viewUnderCursor() {
    Point where;
    cursorPosition(where);
    for (std::int32_t i = count - 1; i >= 0; --i)
        if (views[i]->getSize().contains(where)) return views[i];
    return nullptr;
}

void EditorFrame::setCursor(int kind) {
    if (!window) return;
    if (kind == 0) {
        // Kind 0 restores the cursor saved before the first change. If none was saved, it saves
        // and reapplies the current cursor.
        if (!savedCursor) savedCursor = platform::currentCursor(window);
        platform::applyCursor(window, savedCursor);
        return;
    }
    // A kind with no standard cursor leaves the current cursor unchanged.
    void* cursor = platform::standardCursor(platform::CursorKind(kind));
    if (!cursor) return;
    if (!savedCursor) savedCursor = platform::currentCursor(window);
    platform::applyCursor(window, cursor);
}

void EditorFrame::beginEdit(std::int32_t tag) {
    if (editor && editor->getEffect()) editor->getEffect()->beginEdit(tag);
}

void EditorFrame::endEdit(std::int32_t tag) {
    if (editor && editor->getEffect()) editor->getEffect()->endEdit(tag);
}

void EditorFrame::serviceDuringDrag() {
    if (editor) editor->serviceDuringDrag();
}

// Returns 0 when there is no editor.
std::uint32_t EditorFrame::getTicks() { return editor ? platform::tickCountMs() : 0; }

std::int32_t EditorFrame::getKnobMode() { return editorKnobMode(); }

// The frame neither resizes nor reports a position; both calls return false.
bool EditorFrame::setSize(int, int) { return false; }

bool EditorFrame::getPosition(int& h, int& v) {
    h = 0;
    v = 0;
    return false;
}

bool EditorFrame::getSize(Rect& rect) {
    rect = size;
    return true;
}

void EditorFrame::WindowLink::paint(Canvas& canvas) {
    DrawContext context(&frame, &canvas, frame.window);
    frame.draw(&context);
}

void EditorFrame::WindowLink::buttonDown(Canvas& canvas, Point point) {
    DrawContext context(&frame, &canvas, frame.window);
    // Clicks arrive in device pixels and are mapped to designed pixels before hit testing: (300,
    // 150) at 150 % is (200, 100).
    Point where = frame.scale.toDesigned(point);
    frame.mouseDown(&context, where);
}

void EditorFrame::WindowLink::windowDestroyed() {
    // Once the native window is gone, these cleared fields stop idle, drawSingleView,
    // pumpWindowEvents and the destructor from using it.
    frame.open = false;
    frame.parentWindow = nullptr;
    frame.window = nullptr;
}

bool EditorFrame::WindowLink::editBoxColours(Colour& text, Colour& back) {
    // Colours come only from a focused view that is an EditBoxColourSource; in every other case
    // the result is false.
    auto* source = dynamic_cast<EditBoxColourSource*>(frame.focusView);
    return source && source->editBoxColours(text, back);
}
