// Components: ownership, names, notifications and the destroying state;
// colours and fonts taken from the parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ui_fixture.h"
#include "ui/bmp_reader.h"
#include "tests/ui/bmp_builder.h"
#include "ui/custom_panel.h"
#include "ui/label.h"

namespace hl::test {
namespace {

/// Logs notifications and whether it was destroying when its destructor ran.
class Watcher : public TComponent {
public:
    Watcher(TComponent* owner, std::vector<std::string>& log) : TComponent(owner), m_log(log) {}
    // The name and the state are read in the destructor's body, while the TComponent part still
    // exists. The suffix "unmarked" would show a destructor that ran without the destroying state
    // being set.
    ~Watcher() override { m_log.push_back(Name() + (isDestroying() ? " destroyed" : " destroyed unmarked")); }
    void Notification(TComponent* c, Operation op) override {
        TComponent::Notification(c, op);
        // The log is held by reference and written up to the destructor, so it must outlive the
        // watcher.
        m_log.push_back(Name() + (op == opInsert ? " hears insert of " : " hears removal of ") + c->Name());
    }

private:
    std::vector<std::string>& m_log;
};

TEST_F(UiFixture, OwnersFreeWhatTheyOwnAndReportRemovals) {
    std::vector<std::string> log;
    auto* root = new Watcher(&app, log);
    root->SetName("Root");
    auto* a = new Watcher(root, log);
    a->SetName("A");
    auto* b = new Watcher(root, log);
    b->SetName("B");
    auto* outsider = new Watcher(&app, log);
    outsider->SetName("Outsider");
    // Only A is asked about, so the later removal of B must leave no line from Outsider in the
    // log.
    outsider->FreeNotification(a);
    // Drops the insert notices that building the tree has logged, so that the expected list starts
    // at Free.
    log.clear();
    // Root logs no removal of A or B: its Watcher destructor has finished by then, so a virtual
    // call on it no longer reaches Watcher::Notification.
    root->Free();
    // Each destructor body runs first, then the owned components go, the
    // last created first; removals reach the owner and the components that
    // asked for free notification, not the owner's other components.
    const std::vector<std::string> expected{
        "Root destroyed", "B destroyed", "A destroyed", "Outsider hears removal of A",
    };
    EXPECT_EQ(log, expected);
    log.clear();
    // A is already gone here, so the request for its free notification must not trouble the
    // destruction of Outsider.
    outsider->Free();
    EXPECT_EQ(log, std::vector<std::string>{"Outsider destroyed"});
}

TEST_F(UiFixture, NamesAreIdentifiersUniqueInTheirOwner) {
    auto* a = new TComponent(&app);
    auto* b = new TComponent(&app);
    a->SetName("Label1");
    // Differs from Label1 only in case, which still counts as a duplicate under the same owner.
    // The next two names fail for their form: a leading digit and a space.
    EXPECT_THROW(b->SetName("label1"), std::invalid_argument);
    EXPECT_THROW(b->SetName("1abc"), std::invalid_argument);
    EXPECT_THROW(b->SetName("a b"), std::invalid_argument);
    b->SetName("Label2");
    EXPECT_EQ(app.FindComponent("LABEL2"), b);
    // An owner is required; a component without one is refused by the constructor.
    EXPECT_THROW(TComponent(nullptr), std::invalid_argument);
}

// Uses enough components to make slow name lookup or removal noticeable, and checks that names and
// positions still agree after a rename and a removal from the middle.
TEST_F(UiFixture, TenThousandControlsBuildFromADefinitionAndFree) {
    std::string text = "object Many: TForm\n";
    for (int i = 1; i <= 10'000; ++i)
        text += "  object Label" + std::to_string(i) + ": TLabel\n    Left = " + std::to_string(i % 700) + "\n  end\n";
    text += "end\n";
    TForm* form = app.CreateForm<TForm>();
    form->ReadDefinition(text, "many.def");
    EXPECT_EQ(form->ComponentCount(), 10'000);
    EXPECT_EQ(form->ControlCount(), 10'000);
    // Positions count from 0 and labels from 1, so Label5000 is at 4999. The lookup ignores case.
    EXPECT_EQ(form->FindComponent("label5000"), form->Components(4999));
    EXPECT_THROW(form->Components(1)->SetName("LABEL10000"), std::invalid_argument);
    // Renamed, a component is found by its new name only.
    form->Components(1)->SetName("Renamed");
    EXPECT_EQ(form->FindComponent("Label2"), nullptr);
    EXPECT_EQ(form->FindComponent("renamed"), form->Components(1));
    // Freed from the middle, the rest keep their order and names.
    form->Components(4999)->Free();
    EXPECT_EQ(form->FindComponent("Label5000"), nullptr);
    // The later components move down by one, so position 4999 now holds the next label.
    EXPECT_EQ(form->Components(4999)->Name(), "Label5001");
    EXPECT_EQ(form->ControlCount(), 9'999);
    form->Free();
}

TEST_F(UiFixture, WindowedControlsFreeTheirChildrenFirst) {
    TForm* form = app.CreateForm<TForm>();
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    auto* label = new TLabel(form);  // owned by the form, lying on the panel
    label->SetParent(panel);
    // Counts the panel and the label, both owned by the form. Freeing the panel must remove both,
    // since the label is the panel's child although the form owns it.
    const int before = form->ComponentCount();
    panel->Free();
    EXPECT_EQ(form->ComponentCount(), before - 2);
    EXPECT_EQ(form->ControlCount(), 0);
}

TEST_F(UiFixture, ColourAndFontFollowTheParentUntilSetOnTheControl) {
    TForm* form = app.CreateForm<TForm>();
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    auto* label = new TLabel(form);
    label->SetParent(panel);
    // A new label takes its colour from the parent. Setting one of its own ends that, so the
    // panel's change to black does not reach it until ParentColor is switched on again.
    EXPECT_TRUE(label->ParentColor());
    EXPECT_EQ(label->Color(), clBtnFace);
    panel->SetColor(clWhite);
    EXPECT_EQ(label->Color(), clWhite);
    label->SetColor(clPurple);
    EXPECT_FALSE(label->ParentColor());
    panel->SetColor(clBlack);
    EXPECT_EQ(label->Color(), clPurple);
    label->SetParentColor(true);
    EXPECT_EQ(label->Color(), clBlack);

    form->Font()->SetName("Verdana");
    EXPECT_EQ(label->Font()->Name(), "Verdana") << "through the panel";
    EXPECT_TRUE(label->ParentFont());
    // Changing one attribute detaches the whole font: the label keeps Verdana when the form
    // changes to Times New Roman. Switching ParentFont back on takes over both name and height.
    label->Font()->SetHeight(-20);
    EXPECT_FALSE(label->ParentFont());
    form->Font()->SetName("Times New Roman");
    EXPECT_EQ(label->Font()->Name(), "Verdana");
    label->SetParentFont(true);
    EXPECT_EQ(label->Font()->Name(), "Times New Roman");
    EXPECT_EQ(label->Font()->Height(), form->Font()->Height());
}

// The height is minus the size times the resolution over 72, rounded. Size 8 at 96 gives 10.67, so
// -11; height -13 gives 9.75, so size 10; size 8 at 120 gives 13.33, so -13.
TEST_F(UiFixture, FontSizeAndHeightConvertAtTheScreenResolution) {
    TFont font(96);
    font.SetSize(8);
    EXPECT_EQ(font.Height(), -11);
    font.SetHeight(-13);
    EXPECT_EQ(font.Size(), 10);
    TFont large(120);
    large.SetSize(8);
    EXPECT_EQ(large.Height(), -13);
}

TEST(BmpReader, ReadsEightBitBottomUpBitmaps) {
    // Width 3 forces a padding byte in each row, and the two marked pixels sit in opposite corners
    // of different rows, so a flipped row order or a wrong stride changes the result.
    Image image(3, 2);
    image.at(0, 0) = Rgb{1, 2, 3};
    image.at(2, 1) = Rgb{200, 100, 50};
    const Image read = readBmp(makeBmp(image));
    EXPECT_EQ(read.width, 3);
    EXPECT_EQ(read.height, 2);
    EXPECT_EQ(read.pixels, image.pixels);
}

TEST(BmpReader, RejectsMalformedData) {
    // A 4 x 4 image of one colour makes a file of 1078 + 16 = 1094 bytes. The cases below each
    // damage a copy: byte 18 is the low byte of the width, 28 the bits per pixel, 30 the
    // compression, and 13 the high byte of the pixel offset. In the last case, byte 46 cuts the
    // colour table to one entry while the final pixel refers to colour 3.
    const std::vector<std::uint8_t> good = makeBmp(Image(4, 4, Rgb{9, 9, 9}));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> data;
        const char* reason;
    } cases[] = {
        {"too short", std::vector<std::uint8_t>(good.begin(), good.begin() + 30), "ends early"},
        {"pixels cut off", std::vector<std::uint8_t>(good.begin(), good.end() - 1), "ends early"},
        {"no signature", [&] { auto d = good; d[0] = 'X'; return d; }(), "signature"},
        {"24 bits", [&] { auto d = good; d[28] = 24; return d; }(), "bits per pixel"},
        {"compressed", [&] { auto d = good; d[30] = 1; return d; }(), "compressed"},
        {"zero width", [&] { auto d = good; d[18] = 0; return d; }(), "bad size"},
        {"pixel offset past the end", [&] { auto d = good; d[13] = 0x7F; return d; }(), "ends early"},
        {"colour index past a short table", [&] { auto d = good; d[46] = 1; d[d.size() - 1] = 3; return d; }(),
         "refers to colour 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            readBmp(c.data);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            // Only a part of the message is compared, so its full wording may change. An exception
            // that is not a runtime_error would leave the loop and fail the test.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace hl::test
