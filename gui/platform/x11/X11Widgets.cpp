// The toolkit's own widgets on X11, drawn with the rasteriser: a single-line edit box (a
// child window over the frame's window with the keyboard focus) and a popup menu (an
// override-redirect window that grabs the pointer and runs its own event loop until an
// item is chosen or a click lands outside it).
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>

#include "DisplayScale.h"
#include "EditLine.h"
#include "NativeWidgets.h"
#include "RasterCanvas.h"
#include "X11Backend.h"

namespace platform {
// State of the single open edit box; backend().openBox points at it while it exists.
struct NativeEditBox {
    Window xid = 0;
    NativeWindow* parent = nullptr;
    EditBoxClient* client = nullptr;
    EditBoxSetup setup;
    EditLine line;
    RasterImage pixels;
    // Its data points into pixels, so pixels must outlive it and must not be reallocated.
    XImage* image = nullptr;
    GC gc = nullptr;
};
}  // namespace platform

namespace {

// Heights in designed pixels, scaled by the DisplayScale where they are laid out.
constexpr int kItemHeightPx = 18;
constexpr int kSeparatorHeightPx = 7;
constexpr int kMenuFontId = 3;
// Compared against tickCountMs differences in runMenu's loop.
constexpr std::uint32_t kMenuTimeoutMs = 60000;  // a menu nobody answers closes by itself

// An X window showing a raster image of its own size.
struct Surface {
    Window xid = 0;
    RasterImage pixels;
    XImage* image = nullptr;
    GC gc = nullptr;
};

// Creates and maps a window at r inside parent, with a raster image of the same size behind an
// XImage. A zero or negative width or height is raised to 1 pixel. Returns false only when the
// window could not be created.
bool makeSurface(Display* dpy, Window parent, const Rect& r, bool overrideRedirect, long events, Surface& s) {
    const int screen = DefaultScreen(dpy);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = overrideRedirect ? True : False;
    attributes.event_mask = events;
    s.xid = XCreateWindow(dpy, parent, r.left, r.top, unsigned(std::max(1, r.width())), unsigned(std::max(1, r.height())),
                          0, CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
    if (!s.xid) return false;
    s.pixels = RasterImage(std::max(1, r.width()), std::max(1, r.height()), 0);
    // The XImage borrows the RasterImage's buffer as 32-bit pixels with a stride of width*4 bytes;
    // no copy is made.
    s.image = XCreateImage(dpy, DefaultVisual(dpy, screen), unsigned(DefaultDepth(dpy, screen)), ZPixmap, 0,
                           reinterpret_cast<char*>(s.pixels.pixels.data()), unsigned(s.pixels.width),
                           unsigned(s.pixels.height), 32, s.pixels.width * 4);
    s.gc = XCreateGC(dpy, s.xid, 0, nullptr);
    XMapRaised(dpy, s.xid);
    return true;
}

void present(Display* dpy, Surface& s) {
    XPutImage(dpy, s.xid, s.gc, s.image, 0, 0, 0, 0, unsigned(s.pixels.width), unsigned(s.pixels.height));
    XFlush(dpy);
}

// Fields that are zero are skipped, so a half-made Surface can be freed.
void freeSurface(Display* dpy, Surface& s) {
    if (s.image) {
        s.image->data = nullptr;  // the pixels belong to the RasterImage
        XDestroyImage(s.image);
    }
    if (s.gc) XFreeGC(dpy, s.gc);
    if (s.xid) XDestroyWindow(dpy, s.xid);
    XFlush(dpy);
    // Resets every field, so a second call does nothing to the server.
    s = Surface{};
}

void paintBox(platform::NativeEditBox* box) {
    Display* dpy = x11::display();
    if (!dpy || !box->xid) return;
    Colour text = colours::black, back = colours::white;
    if (box->parent && box->parent->client) box->parent->client->editBoxColours(text, back);
    RasterCanvas canvas(box->pixels);
    const Rect whole(0, 0, box->pixels.width, box->pixels.height);
    FontSpec font;
    font.id = box->setup.fontId;
    font.heightPx = box->setup.fontHeightPx;
    canvas.selectFont(font);
    // An empty value never shows as selected, so it shows a caret instead of an inverted but blank
    // box.
    const bool selected = box->line.allSelected() && !box->line.value().empty();
    // A selection shows inverted, as the system's boxes do.
    canvas.setBrush(selected ? text : back);
    canvas.fillRect(whole);
    canvas.setTextColour(selected ? back : text);
    canvas.drawText(box->line.value().c_str(), whole, box->setup.alignment, false);
    if (!selected) {
        const int width = canvas.textWidth(box->line.value().c_str());
        // Alignment 2 puts the caret at the right edge and 1 after text centred in the box. For
        // example, width 100 with text 40 wide gives (100+40)/2 = 70. Any other alignment puts it
        // after left-aligned text.
        int caret = box->setup.alignment == 2 ? whole.right - 1
                    : box->setup.alignment == 1 ? (whole.width() + width) / 2
                                               : width;
        // Text wider than the box would put the caret outside; it is clamped to the last column.
        caret = std::min(caret, whole.right - 1);
        canvas.setBrush(text);
        canvas.fillRect(Rect(caret, 2, caret + 1, whole.bottom - 2));
    }
    XPutImage(dpy, box->xid, box->gc, box->image, 0, 0, 0, 0, unsigned(box->pixels.width),
              unsigned(box->pixels.height));
    XFlush(dpy);
}

void finishBox(platform::NativeEditBox* box) {
    platform::EditBoxClient* client = box->client;
    box->client = nullptr;  // told once
    if (client) client->editBoxFinished();
}

void boxKey(platform::NativeEditBox* box, XKeyEvent& key) {
    char typed[16] = {};
    KeySym sym = 0;
    // Passes one byte less than the buffer, so the zero-filled buffer keeps a terminator after the
    // bytes written.
    const int n = XLookupString(&key, typed, sizeof typed - 1, &sym, nullptr);
    if (sym == XK_Return || sym == XK_KP_Enter) {
        finishBox(box);
        return;
    }
    if (sym == XK_BackSpace || sym == XK_Delete) {
        box->line.backspace();
    } else if (n > 0 && static_cast<unsigned char>(typed[0]) >= 0x20 && typed[0] != 0x7F) {
        box->line.type(std::string(typed, std::size_t(n)));
    } else {
        // Keys that change nothing also skip the repaint.
        return;
    }
    paintBox(box);
}

// The menu's geometry: one rectangle per item, columns started by column breaks.
struct MenuLayout {
    // One rectangle per item, in the same order as the items.
    std::vector<Rect> items;
    Rect bounds;
};

// Item sizes and margins are designed pixels, laid out at the editor's scale.
MenuLayout layOut(const std::vector<platform::PopupMenuItem>& items, RasterCanvas& measure, const DisplayScale& scale) {
    MenuLayout layout;
    // Boundaries between columns. For example, five items with a break on item 3 give {0, 3, 5}:
    // columns 0..2 and 3..4. A break on item 0 is ignored because the scan starts at 1.
    std::vector<std::size_t> columnStarts{0};
    for (std::size_t i = 1; i < items.size(); ++i)
        if (items[i].columnBreak) columnStarts.push_back(i);
    columnStarts.push_back(items.size());
    layout.items.resize(items.size());
    int left = 0, bottom = 0;
    for (std::size_t c = 0; c + 1 < columnStarts.size(); ++c) {
        // A column is at least 60 designed pixels wide and widens to its widest label plus 36.
        // Items start 2 pixels below the top.
        int width = scale.toDevice(60), top = scale.toDevice(2);
        for (std::size_t i = columnStarts[c]; i < columnStarts[c + 1]; ++i)
            width = std::max(width, measure.textWidth(items[i].label.c_str()) + scale.toDevice(36));
        for (std::size_t i = columnStarts[c]; i < columnStarts[c + 1]; ++i) {
            const int h = items[i].kind == platform::PopupMenuItem::kSeparator ? kSeparatorHeightPx : kItemHeightPx;
            layout.items[i] = Rect(left + scale.toDevice(2), top, left + width, top + scale.toDevice(h));
            top += scale.toDevice(h);
        }
        left += width;
        bottom = std::max(bottom, top + scale.toDevice(2));
    }
    // The extra 2 pixels close the right margin; an empty list still gets a box 6 designed pixels
    // tall.
    layout.bounds = Rect(0, 0, left + scale.toDevice(2), std::max(bottom, scale.toDevice(6)));
    return layout;
}

FontSpec menuFont(const DisplayScale& scale) {
    FontSpec font;
    font.id = kMenuFontId;
    font.heightPx = scale.toDevice(12);
    return font;
}

void paintMenu(Surface& s, const std::vector<platform::PopupMenuItem>& items, const MenuLayout& layout, int hover,
               const DisplayScale& scale) {
    using Item = platform::PopupMenuItem;
    RasterCanvas canvas(s.pixels);
    canvas.selectFont(menuFont(scale));
    const auto at = [&](int designed) { return scale.toDevice(designed); };
    canvas.setBrush(Colour{236, 236, 236, 0});
    canvas.fillRect(layout.bounds);
    canvas.setPen(Colour{90, 90, 90, 0}, 1, 0);
    // The last point repeats the first so the polyline closes the border.
    const Point outline[5] = {{0, 0}, {layout.bounds.right - 1, 0}, {layout.bounds.right - 1, layout.bounds.bottom - 1},
                              {0, layout.bounds.bottom - 1}, {0, 0}};
    canvas.polyline(outline, 5);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const Rect& r = layout.items[i];
        if (item.kind == Item::kSeparator) {
            canvas.setBrush(Colour{160, 160, 160, 0});
            canvas.fillRect(Rect(r.left + at(2), r.top + at(3), r.right - at(2), r.top + at(4)));
            continue;
        }
        // Items that are neither plain nor sub-menus are drawn grey and never highlighted.
        const bool active = item.kind == Item::kPlain || item.kind == Item::kSubMenu;
        const bool lit = int(i) == hover && active;
        if (lit) {
            canvas.setBrush(Colour{50, 90, 170, 0});
            canvas.fillRect(r);
        }
        canvas.setTextColour(!active ? Colour{150, 150, 150, 0} : lit ? colours::white : colours::black);
        canvas.drawText(item.label.c_str(), Rect(r.left + at(18), r.top, r.right - at(14), r.bottom), 0, false);
        if (item.checked) canvas.drawText("x", Rect(r.left + at(4), r.top, r.left + at(16), r.bottom), 1, false);
        if (item.kind == Item::kSubMenu)
            canvas.drawText(">", Rect(r.right - at(14), r.top, r.right - at(2), r.bottom), 1, false);
    }
}

// Edges are half-open. Returns -1 outside every item, and a separator's own index when the point
// is on one.
int itemAt(const MenuLayout& layout, Point p) {
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
        const Rect& r = layout.items[i];
        if (p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom) return int(i);
    }
    return -1;
}

// Another client may hold the pointer, for example while the click that opened the menu is still
// down, so this retries 50 times with 4 ms between tries before giving up.
bool grab(Display* dpy, Window xid) {
    const unsigned mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (XGrabPointer(dpy, xid, False, mask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime) == GrabSuccess)
            return true;
        platform::sleepMs(4);
    }
    return false;
}

// Shows one level of the menu; sub-menus open to the right of their item.
int runMenu(Display* dpy, const std::vector<platform::PopupMenuItem>& items, Point screen, bool rightButton,
            const DisplayScale& scale) {
    using Item = platform::PopupMenuItem;
    // A 1x1 image serves only to measure text with the menu font.
    RasterImage scratch(1, 1);
    RasterCanvas measure(scratch);
    measure.selectFont(menuFont(scale));
    const MenuLayout layout = layOut(items, measure, scale);
    Surface s;
    const long events = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    // The layout is in menu coordinates and is moved to the screen point for an override-redirect
    // top-level window.
    if (!makeSurface(dpy, DefaultRootWindow(dpy), layout.bounds.offsetBy(screen), true, events, s)) return -1;
    int hover = -1;
    paintMenu(s, items, layout, hover, scale);
    present(dpy, s);
    int chosen = -1;
    bool pressedSinceOpen = false;
    // Without a grab the loop is skipped and the menu closes with -1.
    bool done = !grab(dpy, s.xid);
    const std::uint32_t started = platform::tickCountMs();
    while (!done) {
        // Unsigned subtraction keeps the elapsed time right across the tick counter's wrap.
        if (std::uint32_t(platform::tickCountMs() - started) > kMenuTimeoutMs) break;
        // Polls instead of blocking so the timeout is still checked when no events arrive.
        if (!XPending(dpy)) {
            platform::sleepMs(4);
            continue;
        }
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.xany.window != s.xid) {
            x11::handleEvent(e);  // paints of the editor go on; its clicks are grabbed away
            continue;
        }
        if (e.type == Expose) {
            present(dpy, s);
            continue;
        }
        const bool isButton = e.type == ButtonPress || e.type == ButtonRelease;
        // Button and motion events keep their coordinates in different union members.
        const Point p = isButton ? Point(e.xbutton.x, e.xbutton.y) : Point(e.xmotion.x, e.xmotion.y);
        const int index = itemAt(layout, p);
        if (e.type == MotionNotify) {
            if (index != hover) {
                hover = index;
                paintMenu(s, items, layout, hover, scale);
                present(dpy, s);
            }
            continue;
        }
        if (!isButton) continue;
        const unsigned button = e.xbutton.button;
        // Only the left button counts, plus the right button when rightButton is set; wheel and
        // other buttons are ignored.
        if (button != Button1 && !(rightButton && button == Button3)) continue;
        if (e.type == ButtonPress) pressedSinceOpen = true;
        if (index < 0) {
            // Outside: a new press closes the menu; the release of the opening click does not.
            if (e.type == ButtonPress && !layout.bounds.contains(p)) done = true;
            continue;
        }
        // Plain items are chosen on release, so a press only marks pressedSinceOpen; sub-menus
        // also react to presses.
        if (e.type != ButtonRelease && items[std::size_t(index)].kind != Item::kSubMenu) continue;
        const Item& item = items[std::size_t(index)];
        if (item.kind == Item::kPlain) {
            chosen = item.id;
            done = true;
        } else if (item.kind == Item::kSubMenu && (e.type == ButtonPress || pressedSinceOpen)) {
            // The grab is released so the sub-menu can take its own.
            XUngrabPointer(dpy, CurrentTime);
            const Rect& r = layout.items[std::size_t(index)];
            const int sub =
                runMenu(dpy, item.subItems, Point(screen.h + r.right, screen.v + r.top), rightButton, scale);
            if (sub >= 0) {
                chosen = sub;
                done = true;
            } else {
                // A cancelled sub-menu returns control here, which must grab again or close.
                done = !grab(dpy, s.xid);
            }
        }
    }
    // Harmless if the pointer is not grabbed; the window is then destroyed.
    XUngrabPointer(dpy, CurrentTime);
    freeSurface(dpy, s);
    return chosen;
}

}  // namespace

namespace x11 {

// Returns true for every event on the open box's window, handled or not, and false for events
// belonging to other windows.
bool handleWidgetEvent(const XEvent& event) {
    platform::NativeEditBox* box = x11::backend().openBox;
    if (!box || event.xany.window != box->xid) return false;
    switch (event.type) {
        case Expose: paintBox(box); break;
        case KeyPress: {
            XKeyEvent key = event.xkey;
            boxKey(box, key);
            break;
        }
        case FocusOut:
            // Focus moving because of the pointer does not end editing; any other focus loss does.
            if (event.xfocus.detail != NotifyPointer) finishBox(box);
            break;
        default: break;
    }
    return true;
}

}  // namespace x11

namespace platform {

NativeEditBox* createEditBox(NativeWindow* parent, const EditBoxSetup& setup, EditBoxClient* client) {
    Display* dpy = x11::display();
    // Only one box may be open at a time; a second request returns null.
    if (!dpy || !parent || !parent->xid || x11::backend().openBox) return nullptr;
    Surface s;
    if (!makeSurface(dpy, parent->xid, setup.rect, false, ExposureMask | KeyPressMask | FocusChangeMask, s))
        return nullptr;
    auto* box = new NativeEditBox;
    box->xid = s.xid;
    box->pixels = std::move(s.pixels);
    box->image = s.image;
    // The XImage is pointed at the box's own buffer once the pixels have moved out of the Surface.
    box->image->data = reinterpret_cast<char*>(box->pixels.pixels.data());
    box->gc = s.gc;
    box->parent = parent;
    box->client = client;
    box->setup = setup;
    box->line = EditLine(setup.text);
    x11::backend().openBox = box;
    // Waits for the server to process the window's creation and mapping before focus is set on it.
    XSync(dpy, False);
    // When the box's window goes away, focus reverts to its parent.
    XSetInputFocus(dpy, box->xid, RevertToParent, CurrentTime);
    paintBox(box);
    return box;
}

std::string editBoxText(NativeEditBox* box, std::size_t maxChars) {
    // maxChars counts bytes of the stored string, not characters.
    return box ? box->line.value().substr(0, maxChars) : std::string();
}

void destroyEditBox(NativeEditBox* box) {
    if (!box) return;
    // With openBox cleared, events still queued for the box's window are no longer routed to it.
    if (x11::backend().openBox == box) x11::backend().openBox = nullptr;
    box->client = nullptr;
    if (Display* dpy = x11::display()) {
        // A Surface is filled so freeSurface can be reused; it detaches the image data, and the
        // pixels are freed when the box is deleted.
        Surface s;
        s.xid = box->xid;
        s.image = box->image;
        s.gc = box->gc;
        freeSurface(dpy, s);
    }
    delete box;
}

// Returns the chosen item's id, or -1 when nothing was chosen, the menu could not open, or the
// list is empty.
int trackPopupMenu(NativeWindow* window, const std::vector<PopupMenuItem>& items, Point screen, int scalePercent,
                   bool rightButtonTracks) {
    Display* dpy = x11::display();
    if (!dpy || !window || items.empty()) return -1;
    return runMenu(dpy, items, screen, rightButtonTracks, DisplayScale(scalePercent));
}

}  // namespace platform
