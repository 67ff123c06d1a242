// The definition parser's limits: how deep objects and lists may nest.
#include <gtest/gtest.h>

#include <string>

#include "ui/definition_error.h"
#include "ui/definition_parser.h"

namespace hl {
namespace {

/// A root with `depth` - 1 objects nested inside it, object n named On on
/// line n.
std::string nestedObjects(int depth) {
    // Depth 2 gives the lines "object O1: TPanel", "object O2: TPanel", "end", "end". One object
    // per line is what lets the test derive the line and the name of an error from the depth.
    std::string text;
    for (int i = 1; i <= depth; ++i) text += "object O" + std::to_string(i) + ": TPanel\n";
    for (int i = 1; i <= depth; ++i) text += "end\n";
    return text;
}

/// A root whose Value holds `depth` lists, one inside the other, the
/// innermost holding 7; the setting stands on line 2.
std::string nestedLists(int depth) {
    // Depth 2 gives "Value = ((7))", all on one line.
    return "object F: TForm\n  Value = " + std::string(std::size_t(depth), '(') + "7" +
           std::string(std::size_t(depth), ')') + "\nend\n";
}

// Follows the first child only, which is enough for the single chain nestedObjects makes. A root
// without children has depth 1.
int objectDepth(const DefinitionObject& o) {
    int depth = 1;
    for (const DefinitionObject* c = &o; !c->children.empty(); c = &c->children.front()) ++depth;
    return depth;
}

// Counts the lists passed on the way to the first value that is not one: 7 alone gives 0, ((7))
// gives 2. Each list on the way must hold an item, since front() is taken unchecked.
int listDepth(const DefinitionValue& v) {
    int depth = 0;
    for (const DefinitionValue* c = &v; c->type == DefinitionValue::Type::List; c = &c->list.front()) ++depth;
    return depth;
}

struct DepthCase {
    int depth;
    bool accepted;
};

TEST(DefinitionParserTest, ObjectsNestUpToTheLimit) {
    // The limit itself must pass and one more must fail. The case of 50000 shows that the parser
    // gives up at the limit instead of following the nesting down, which could exhaust the stack.
    const DepthCase cases[] = {{kDefinitionMaxObjectDepth, true},
                               {kDefinitionMaxObjectDepth + 1, false},
                               {50000, false}};
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(c.depth);
        const std::string text = nestedObjects(c.depth);
        if (c.accepted) {
            EXPECT_EQ(objectDepth(parseDefinition(text, "deep.def")), c.depth);
            continue;
        }
        try {
            parseDefinition(text, "deep.def");
            ADD_FAILURE() << "no error";
        } catch (const DefinitionError& e) {
            // The same for both rejected depths, because parsing stops at the first object over
            // the limit. Object n stands on line n, so this number is both the line and the suffix
            // of the name.
            const int first = kDefinitionMaxObjectDepth + 1;
            EXPECT_EQ(e.definition(), "deep.def");
            EXPECT_EQ(e.line(), first) << "the first object too deep";
            EXPECT_EQ(e.name(), "O" + std::to_string(first));
            EXPECT_NE(e.reason().find("nested more than"), std::string::npos) << e.what();
        }
    }
}

TEST(DefinitionParserTest, ListsNestUpToTheLimit) {
    const DepthCase cases[] = {{kDefinitionMaxListDepth, true},
                               {kDefinitionMaxListDepth + 1, false},
                               {50000, false}};
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(c.depth);
        const std::string text = nestedLists(c.depth);
        if (c.accepted) {
            const DefinitionObject root = parseDefinition(text, "deep.def");
            // An assertion that ends the test, because the next line indexes settings[0].
            ASSERT_EQ(root.settings.size(), 1u);
            EXPECT_EQ(listDepth(root.settings[0].value), c.depth);
            continue;
        }
        try {
            parseDefinition(text, "deep.def");
            ADD_FAILURE() << "no error";
        } catch (const DefinitionError& e) {
            EXPECT_EQ(e.line(), 2);
            EXPECT_EQ(e.name(), "F.Value");
            EXPECT_NE(e.reason().find("nested more than"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace hl
