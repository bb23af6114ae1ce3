/*
 * Checks that the inspector annotations keep the arguments they are constructed with, and that a
 * toggle made without a style has an empty one.
 */
#include "framework/editor_annotations.h"

#include <gtest/gtest.h>

namespace {

TEST(InspectorAnnotations, KeepTheirConstructorData) {
    const Korvane::DisplayWithEnumAttribute shown("bgResType", {"Sprite", "Texture"});
    EXPECT_EQ(shown.EnumProperty, "bgResType");
    EXPECT_EQ(shown.EnumNames.size(), 2u);
    const Korvane::EnumFlagToggleAttribute plain, styled("toggle");
    EXPECT_TRUE(plain.style.empty());
    EXPECT_EQ(styled.style, "toggle");
}

}  // namespace
