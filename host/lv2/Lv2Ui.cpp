#include "Lv2Ui.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "EditorWindow.h"
#include "LiveEffect.h"
#include "Lv2Features.h"
#include "Lv2Ports.h"
#include "lv2/atom/atom.h"
#include "lv2/options/options.h"
#include "lv2/urid/urid.h"

namespace {

class Lv2Ui final : private EditListener, private EditorWindowListener {
public:
    static Lv2Ui* create(const char* uri, LV2UI_Write_Function write, LV2UI_Controller controller,
                         LV2UI_Widget* widget, const LV2_Feature* const* features);
    ~Lv2Ui() {
        if (open_) live_.effect->closeEditor();
        if (live_.effect) live_.effect->setEditListener(nullptr);
    }

    void portEvent(std::uint32_t port, std::uint32_t size, std::uint32_t format, const void* buffer);
    int idle() {
        if (open_) live_.effect->dispatch(effEditIdle);
        return 0;
    }

private:
    Lv2Ui() = default;
    bool open(const char* uri, void* parent, const LV2_Feature* const* features);
    float hostScale(const LV2_Feature* const* features) const;
    void editEvent(const EditorEvent& event) override;
    bool editorResizeRequested(std::int32_t width, std::int32_t height) override;

    LiveEffect live_;
    Lv2PortLayout layout_;
    LV2UI_Write_Function write_ = nullptr;
    LV2UI_Controller controller_ = nullptr;
    const LV2UI_Resize* resize_ = nullptr;
    const LV2UI_Touch* touch_ = nullptr;
    bool open_ = false;
};

Lv2Ui* Lv2Ui::create(const char* uri, LV2UI_Write_Function write, LV2UI_Controller controller,
                     LV2UI_Widget* widget, const LV2_Feature* const* features) {
    void* parent = const_cast<void*>(featureData(features, LV2_UI__parent));
    if (!parent || !write || !widget) {
        std::fprintf(stderr, "%s: UI refused: the host gives no %s\n", uri,
                     !parent ? "parent window (ui:parent)" : "write function or widget");
        return nullptr;
    }
    std::unique_ptr<Lv2Ui> ui(new (std::nothrow) Lv2Ui);
    if (!ui) return nullptr;
    ui->write_ = write;
    ui->controller_ = controller;
    try {
        if (!ui->open(uri, parent, features)) return nullptr;
    } catch (...) {
        std::fprintf(stderr, "%s: UI refused: out of memory\n", uri);
        return nullptr;
    }
    *widget = parent;
    return ui.release();
}

// The host's ui:scaleFactor option, read through its URID map; 0 when it gives none.
float Lv2Ui::hostScale(const LV2_Feature* const* features) const {
    const auto* map = static_cast<const LV2_URID_Map*>(featureData(features, LV2_URID__map));
    const auto* options = static_cast<const LV2_Options_Option*>(featureData(features, LV2_OPTIONS__options));
    if (!map || !map->map || !options) return 0.0f;
    const LV2_URID key = map->map(map->handle, LV2_UI__scaleFactor);
    const LV2_URID floatType = map->map(map->handle, LV2_ATOM__Float);
    for (const LV2_Options_Option* o = options; o->key || o->value; ++o) {
        if (o->key != key || o->type != floatType || o->size != sizeof(float) || !o->value) continue;
        float factor = 0.0f;
        std::memcpy(&factor, o->value, sizeof factor);
        return factor > 0.0f && factor <= 8.0f ? factor : 0.0f;
    }
    return 0.0f;
}

bool Lv2Ui::open(const char* uri, void* parent, const LV2_Feature* const* features) {
    if (!live_.open()) {
        std::fprintf(stderr, "%s: UI refused: the plug-in cannot be created\n", uri);
        return false;
    }
    const AEffect& record = live_.effect->record();
    if (!(record.flags & effFlagsHasEditor)) return false;
    layout_ = {static_cast<std::uint32_t>(record.numInputs), static_cast<std::uint32_t>(record.numOutputs),
               static_cast<std::uint32_t>(record.numParams)};
    resize_ = static_cast<const LV2UI_Resize*>(featureData(features, LV2_UI__resize));
    if (resize_ && !resize_->ui_resize) resize_ = nullptr;
    touch_ = static_cast<const LV2UI_Touch*>(featureData(features, LV2_UI__touch));
    if (touch_ && !touch_->touch) touch_ = nullptr;
    if (const float factor = hostScale(features); factor > 0.0f) live_.effect->setEditorScale(factor);
    live_.effect->setEditListener(this);
    open_ = live_.effect->openEditor(parent, *this);
    if (!open_) {
        std::fprintf(stderr, "%s: UI refused: the editor does not open\n", uri);
        return false;
    }
    std::uint32_t width = 0, height = 0;
    if (resize_ && live_.effect->editorSize(width, height))
        resize_->ui_resize(resize_->handle, static_cast<int>(width), static_cast<int>(height));
    return true;
}

// The host's control values (float port events only) set the UI instance's parameters,
// whose editor shows them; NaN is ignored, others clamped.
void Lv2Ui::portEvent(std::uint32_t port, std::uint32_t size, std::uint32_t format, const void* buffer) {
    if (format != 0 || size != sizeof(float) || !buffer || !layout_.isControl(port)) return;
    float value = 0.0f;
    std::memcpy(&value, buffer, sizeof value);
    const std::uint32_t index = port - layout_.firstControl();
    float hostValue = 0.0f;
    if (live_.params[index].hostValueOfClap(value, hostValue))
        live_.effect->setParameter(static_cast<std::int32_t>(index), hostValue);
}

// [ui-thread] The editor's changes, already stored in the UI instance, become control port
// values for the host.
void Lv2Ui::editEvent(const EditorEvent& event) {
    if (event.index < 0 || static_cast<std::uint32_t>(event.index) >= layout_.parameters) return;
    const std::uint32_t port = layout_.controlPort(event.index);
    switch (event.type) {
        case EditorEvent::Type::GestureBegin:
            if (touch_) touch_->touch(touch_->handle, port, true);
            break;
        case EditorEvent::Type::GestureEnd:
            if (touch_) touch_->touch(touch_->handle, port, false);
            break;
        case EditorEvent::Type::Value: {
            const float value = static_cast<float>(live_.params[event.index].clapValueOf(event.value));
            write_(controller_, port, sizeof value, 0, &value);
            break;
        }
    }
}

bool Lv2Ui::editorResizeRequested(std::int32_t width, std::int32_t height) {
    return resize_ && resize_->ui_resize(resize_->handle, width, height) == 0;
}

const LV2UI_Idle_Interface idleInterface = {[](LV2UI_Handle ui) { return static_cast<Lv2Ui*>(ui)->idle(); }};

}  // namespace

const LV2UI_Descriptor* lv2UiDescriptor(const char* uri) {
    static const std::string uiUri = std::string(uri) + "#ui";
    static const LV2UI_Descriptor descriptor = {
        uiUri.c_str(),
        [](const LV2UI_Descriptor*, const char* pluginUri, const char*, LV2UI_Write_Function write,
           LV2UI_Controller controller, LV2UI_Widget* widget, const LV2_Feature* const* features) -> LV2UI_Handle {
            return Lv2Ui::create(pluginUri ? pluginUri : "", write, controller, widget, features);
        },
        [](LV2UI_Handle ui) { delete static_cast<Lv2Ui*>(ui); },
        [](LV2UI_Handle ui, std::uint32_t port, std::uint32_t size, std::uint32_t format, const void* buffer) {
            static_cast<Lv2Ui*>(ui)->portEvent(port, size, format, buffer);
        },
        [](const char* id) -> const void* {
            return id && std::strcmp(id, LV2_UI__idleInterface) == 0 ? &idleInterface : nullptr;
        },
    };
    return &descriptor;
}
