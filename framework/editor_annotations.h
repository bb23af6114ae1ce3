#pragma once
// Property-editor hints for serialised fields: how the editor draws a field, or when it hides or greys it
// out. They carry data only; nothing reads them while the game runs. A class that wants to describe its
// fields to tooling declares these beside them.

#include <string>
#include <vector>

namespace Korvane {

struct DebugAttribute {};

struct DisableWithBoolAttribute {
    DisableWithBoolAttribute(std::string boolProperty, bool inverse)
        : BoolProperty(std::move(boolProperty)), InverseProperty(inverse) {}
    std::string BoolProperty;  // a boolean field of the same object
    bool InverseProperty;
};

struct HideWithBoolAttribute {
    HideWithBoolAttribute(std::string boolProperty, bool inverse)
        : BoolProperty(std::move(boolProperty)), InverseProperty(inverse) {}
    std::string BoolProperty;
    bool InverseProperty;
};

struct DisplayWithEnumAttribute {
    DisplayWithEnumAttribute(std::string enumProperty, std::vector<std::string> enumNames)
        : EnumProperty(std::move(enumProperty)), EnumNames(std::move(enumNames)) {}
    std::string EnumProperty;  // an enumeration field of the same object
    std::vector<std::string> EnumNames;
};

struct EnumFlagToggleAttribute {
    EnumFlagToggleAttribute() = default;
    explicit EnumFlagToggleAttribute(std::string styleName) : style(std::move(styleName)) {}
    std::string style;  // an editor style name; empty for the default
};

struct FileSelectorAttribute {
    FileSelectorAttribute(std::string defaultPathValue, std::string extensionValue, std::string onChangedMethod)
        : defaultPath(std::move(defaultPathValue)),
          extension(std::move(extensionValue)),
          onChanged(std::move(onChangedMethod)) {}
    std::string defaultPath;
    std::string extension;
    std::string onChanged;  // a method name
};

struct ButtonAttribute {
    explicit ButtonAttribute(std::string method) : methodName(std::move(method)) {}
    std::string methodName;
};

struct MinMaxSliderAttribute {
    MinMaxSliderAttribute(float minValue, float maxValue) : min(minValue), max(maxValue) {}
    float min;
    float max;
};

struct StateNameHashAttribute {};
struct TagsAttribute {};
struct LabelAttribute {};

}  // namespace Korvane
