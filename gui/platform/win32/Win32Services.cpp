// Input state, time, cursors, bitmap resources, memory surfaces and
// component-object services on Win32.
#include <ole2.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "EmbeddedBitmaps.h"
#include "Win32Backend.h"

namespace {

bool keyDown(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

// A memory device context with its own bitmap of the screen's format.
class OffscreenGdiCanvas : public GdiCanvas {
public:
    OffscreenGdiCanvas(int widthPx, int heightPx) : GdiCanvas(nullptr) {
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, widthPx > 0 ? widthPx : 1, heightPx > 0 ? heightPx : 1);
        ReleaseDC(nullptr, screen);
        if (dc && bitmap) old = SelectObject(dc, bitmap);
    }
    ~OffscreenGdiCanvas() override {
        endContext();
        if (dc && old) SelectObject(dc, old);
        if (bitmap) DeleteObject(bitmap);
        if (dc) DeleteDC(dc);
    }

private:
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

int successfulOleInits = 0;

std::uint32_t readLe(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes; i-- > 0;) v = (v << 8) | p[i];
    return v;
}

// A bitmap of the screen's format from a BMP file in memory (uncompressed rows, with or
// without a colour table), as LoadBitmap makes one from a BITMAP resource; null when the
// header does not describe data that lies inside the file.
HBITMAP bitmapFromFile(const std::uint8_t* file, std::size_t size) {
    constexpr std::size_t kFileHeader = 14;
    if (size < kFileHeader + sizeof(BITMAPINFOHEADER) || file[0] != 'B' || file[1] != 'M') return nullptr;
    const std::size_t bitsOffset = readLe(file + 10, 4);
    const std::size_t headerSize = readLe(file + kFileHeader, 4);
    if (headerSize < sizeof(BITMAPINFOHEADER) || bitsOffset < kFileHeader + headerSize || bitsOffset > size)
        return nullptr;
    // The header and colour table, copied so that GDI reads them aligned.
    std::vector<std::uint8_t> info(file + kFileHeader, file + bitsOffset);
    BITMAPINFOHEADER header;
    std::memcpy(&header, info.data(), sizeof header);
    const std::uint64_t width = header.biWidth > 0 ? std::uint64_t(header.biWidth) : 0;
    const std::uint64_t height = header.biHeight < 0 ? std::uint64_t(-std::int64_t(header.biHeight))
                                                     : std::uint64_t(header.biHeight);
    const int bits = header.biBitCount;
    if (width == 0 || height == 0 || header.biPlanes != 1 || width > 65536 || height > 65536) return nullptr;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return nullptr;
    if (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS) return nullptr;
    std::uint64_t tableBytes = 0;
    if (bits <= 8) tableBytes = 4 * std::uint64_t(header.biClrUsed ? header.biClrUsed : 1u << bits);
    if (header.biCompression == BI_BITFIELDS && headerSize == sizeof(BITMAPINFOHEADER)) tableBytes = 12;
    const std::uint64_t stride = (width * std::uint64_t(bits) + 31) / 32 * 4;
    if (headerSize + tableBytes > info.size() || stride * height > size - bitsOffset) return nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBitmap(screen, &header, CBM_INIT, file + bitsOffset,
                                    reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

}  // namespace

namespace platform {

int readMouseButtons() {
    int bits = 0;
    if (keyDown(VK_LBUTTON)) bits |= kLeftButton;
    if (keyDown(VK_MBUTTON)) bits |= kMiddleButton;
    if (keyDown(VK_RBUTTON)) bits |= kRightButton;
    if (keyDown(VK_SHIFT)) bits |= kShift;
    if (keyDown(VK_CONTROL)) bits |= kControl;
    if (keyDown(VK_MENU)) bits |= kAlt;
    return bits;
}

Point cursorScreenPosition() {
    POINT p{0, 0};
    GetCursorPos(&p);
    return Point(p.x, p.y);
}

std::uint32_t tickCountMs() { return GetTickCount(); }
void sleepMs(std::uint32_t ms) { Sleep(ms); }
std::uint32_t doubleClickTimeMs() { return GetDoubleClickTime(); }
std::uint32_t lastMessageTimeMs() { return std::uint32_t(GetMessageTime()); }

bool takeLeftButtonDown() {
    MSG msg;
    return PeekMessageA(&msg, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE) != 0;
}

void* standardCursor(CursorKind kind) {
    static const LPCSTR names[kCursorKindCount] = {nullptr,     IDC_WAIT,     IDC_SIZEWE,  IDC_SIZENS,
                                                   IDC_SIZEALL, IDC_SIZENESW, IDC_SIZENWSE};
    if (kind <= kParentCursor || kind >= kCursorKindCount) return nullptr;
    return LoadCursorA(nullptr, names[kind]);
}

void* currentCursor(NativeWindow*) { return GetCursor(); }
void applyCursor(NativeWindow*, void* cursor) { SetCursor(static_cast<HCURSOR>(cursor)); }

BitmapImage* loadBitmapResource(int resourceId) {
    std::size_t size = 0;
    const std::uint8_t* file = embeddedBitmapFile(resourceId, size);
    if (!file) return nullptr;
    HBITMAP bitmap = bitmapFromFile(file, size);
    if (!bitmap) return nullptr;
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    auto* image = new BitmapImage;
    image->bitmap = bitmap;
    image->width = info.bmWidth;
    image->height = info.bmHeight;
    return image;
}

void bitmapImageSize(const BitmapImage* image, int& widthPx, int& heightPx) {
    widthPx = image ? image->width : 0;
    heightPx = image ? image->height : 0;
}

void destroyBitmapImage(BitmapImage* image) {
    if (!image) return;
    if (image->bitmap) DeleteObject(image->bitmap);
    if (image->mask) DeleteObject(image->mask);
    delete image;
}

BitmapImage* enlargedBitmapImage(const BitmapImage* image, int widthPx, int heightPx) {
    if (!image || !image->bitmap || widthPx <= 0 || heightPx <= 0) return nullptr;
    HDC screen = GetDC(nullptr);
    HDC from = CreateCompatibleDC(screen);
    HDC to = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, widthPx, heightPx);
    ReleaseDC(nullptr, screen);
    BitmapImage* enlarged = nullptr;
    if (from && to && bitmap) {
        HGDIOBJ oldFrom = SelectObject(from, image->bitmap);
        HGDIOBJ oldTo = SelectObject(to, bitmap);
        SetStretchBltMode(to, COLORONCOLOR);  // nearest pixel: keeps the key colour exact
        StretchBlt(to, 0, 0, widthPx, heightPx, from, 0, 0, image->width, image->height, SRCCOPY);
        SelectObject(to, oldTo);
        SelectObject(from, oldFrom);
        enlarged = new BitmapImage;
        enlarged->bitmap = bitmap;
        enlarged->width = widthPx;
        enlarged->height = heightPx;
    } else if (bitmap) {
        DeleteObject(bitmap);
    }
    if (to) DeleteDC(to);
    if (from) DeleteDC(from);
    return enlarged;
}

// The window's dpi where the system knows dpi per window (found at run time: older
// systems lack the call), else the screen's.
int screenDpi(void* window) {
    using DpiForWindow = UINT(WINAPI*)(HWND);
    static const auto dpiForWindow =
        reinterpret_cast<DpiForWindow>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
    if (window && dpiForWindow) {
        const UINT dpi = dpiForWindow(static_cast<HWND>(window));
        if (dpi > 0) return int(dpi);
    }
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi;
}

std::unique_ptr<Canvas> createOffscreenCanvas(int widthPx, int heightPx) {
    return std::make_unique<OffscreenGdiCanvas>(widthPx, heightPx);
}

void initialiseComponentObjects() {
    const HRESULT result = OleInitialize(nullptr);
    if (result == S_OK || result == S_FALSE) ++successfulOleInits;
}

void uninitialiseComponentObjects() {
    if (successfulOleInits <= 0) return;
    --successfulOleInits;
    OleUninitialize();
}

}  // namespace platform
