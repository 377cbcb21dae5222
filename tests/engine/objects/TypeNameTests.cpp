// Names of types as logs and singletons show them.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/objects/TypeName.h"

namespace Outer::Inner {
struct Widget {};
template <typename T>
struct Box {};
}  // namespace Outer::Inner

struct Plain {};

namespace {

struct Case {
    const std::type_info* type;
    std::string full;
    std::string shortName;
};

}  // namespace

TEST(TypeNameTest, EachTypeKeepsItsOwnNameHoweverOftenItIsAskedFor) {
    const std::vector<Case> cases = {
        {&typeid(Outer::Inner::Widget), "Outer.Inner.Widget", "Widget"},
        {&typeid(Plain), "Plain", "Plain"},
        // Template arguments keep their separators, and only the outer namespaces are cut.
        {&typeid(Outer::Inner::Box<Outer::Inner::Widget>), "Outer.Inner.Box<Outer::Inner::Widget>", "Box<Outer::Inner::Widget>"},
        {&typeid(Outer::Inner::Box<Plain>), "Outer.Inner.Box<Plain>", "Box<Plain>"},
        {&typeid(int), "int", "int"},
    };
    // Twice over, interleaved: a name asked for again is the same, and never another type's.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            EXPECT_EQ(Engine::FullTypeName(*c.type), c.full) << round;
            EXPECT_EQ(Engine::ShortTypeName(*c.type), c.shortName) << round;
        }
    EXPECT_EQ(Engine::ShortTypeName<Outer::Inner::Widget>(), "Widget");
}
