// The definition reader: writer calls in stored order while loading, the
// end-of-loading notices, handlers and fields by name, and every kind of error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/bmp_builder.h"
#include "tests/support/ui_fixture.h"
#include "ui/custom_panel.h"
#include "ui/definition_error.h"
#include "ui/definition_reader.h"
#include "ui/label.h"
#include "ui/properties.h"
#include "ui/speed_button.h"

namespace hl::test {
namespace {

// The values 0, 1 and 2 must match the order of the names given to the Style property below:
// psWild is logged as 2.
enum TProbeStyle { psPlain, psFancy, psWild };

// TProbe::note needs the form's log, so its body stands after the full definition of TLogForm; a
// dynamic_cast needs the complete type.
class TLogForm;

/// A windowless control whose writers write what they receive to its form's log.
class TProbe : public TGraphicControl {
public:
    explicit TProbe(TComponent* owner) : TGraphicControl(owner) {}

    int Size() const { return m_size; }
    // The writers store the value first and log it second, in one comma expression. A writer that
    // is not called leaves no line, which is how the tests tell a stored setting from a default.
    void SetSize(int v) { m_size = v, note("Size=" + std::to_string(v)); }
    std::uint8_t Small() const { return m_small; }
    // The 8-bit value is promoted to int for std::to_string, so $FF is logged as 255 and not as a
    // character.
    void SetSmall(std::uint8_t v) { m_small = v, note("Small=" + std::to_string(v)); }
    bool Flag() const { return m_flag; }
    void SetFlag(bool v) { m_flag = v, note(std::string("Flag=") + (v ? "True" : "False")); }
    TColor Tint() const { return m_tint; }
    void SetTint(TColor v) { m_tint = v, note("Tint=" + std::to_string(v)); }
    const std::string& Title() const { return m_title; }
    void SetTitle(const std::string& v) { m_title = v, note("Title=" + v); }
    double When() const { return m_when; }
    // std::to_string prints six decimals, so 38111.07275121528 appears in the log as 38111.072751.
    void SetWhen(double v) { m_when = v, note("When=" + std::to_string(v)); }
    TProbeStyle Style() const { return m_style; }
    void SetStyle(TProbeStyle v) { m_style = v, note("Style=" + std::to_string(int(v))); }
    unsigned Options() const { return m_options; }
    // A bit mask: the first member is bit 0, so opOne and opThree together are logged as 1 + 4 =
    // 5.
    void SetOptions(unsigned v) { m_options = v, note("Options=" + std::to_string(v)); }
    ::hl::Size Extent() const { return m_extent; }
    void SetExtent(::hl::Size v) { m_extent = v, note("Extent=" + std::to_string(v.width) + "x" + std::to_string(v.height)); }
    // Logs only the number of bytes. The span is a view of the caller's data and is not kept.
    void SetBlob(std::span<const std::uint8_t> bytes) { note("Blob=" + std::to_string(bytes.size()) + " bytes"); }

    TNotifyEvent OnPing;

    // Passes false to note because loading must be over when this notice arrives, whereas the
    // writers must run during it.
    void Loaded() override {
        TGraphicControl::Loaded();
        note("Loaded", false);
    }

    // The table is built once, on the first call, and linked to the parent class's table so that
    // inherited properties such as OnClick can be found as well.
    static const ClassInfo& StaticClassInfo() {
        static const ClassInfo info = ClassInfo::build<TProbe>(
            "TProbe", &TGraphicControl::StaticClassInfo(), [](PropertyTableBuilder<TProbe>& p) {
                // The table's order, Size, Small, Flag, differs on purpose from the order stored
                // in the test definitions, so that a reader going by the table would be caught.
                // The defaults given here agree with the initial values of the members.
                p.integer("Size", &TProbe::Size, &TProbe::SetSize, 0);
                p.integer("Small", &TProbe::Small, &TProbe::SetSmall, 1);
                p.boolean("Flag", &TProbe::Flag, &TProbe::SetFlag, false);
                p.color("Tint", &TProbe::Tint, &TProbe::SetTint, clPurple);
                p.string("Title", &TProbe::Title, &TProbe::SetTitle, "");
                p.dateTime("When", &TProbe::When, &TProbe::SetWhen);
                p.enumeration("Style", &TProbe::Style, &TProbe::SetStyle, {"psPlain", "psFancy", "psWild"}, psPlain);
                // The position of a name in the list is its bit, so reordering the names changes
                // the logged masks.
                p.set("Options", &TProbe::Options, &TProbe::SetOptions, {"opOne", "opTwo", "opThree"}, 0u);
                p.size("Extent", &TProbe::Extent, &TProbe::SetExtent);
                p.binary("Blob", &TProbe::SetBlob);
                p.event("OnPing", &TProbe::OnPing);
            });
        return info;
    }
    // Virtual, so that code holding only a base pointer gets the table of the actual class.
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }

private:
    /// Logs a writer call, marking one made outside loading.
    void note(const std::string& what, bool whileLoading = true);

    int m_size = 0;
    std::uint8_t m_small = 1;
    bool m_flag = false;
    TColor m_tint = clPurple;
    std::string m_title;
    double m_when = 0;
    TProbeStyle m_style = psPlain;
    unsigned m_options = 0;
    ::hl::Size m_extent;
};

/// The root of the test definitions: keeps the log, publishes two handlers
/// and a field.
class TLogForm : public TForm {
public:
    explicit TLogForm(TComponent* owner) : TForm(owner) {}

    std::vector<std::string> log;
    // Stays null until a definition holds an object with this name, because the field is published
    // below. Its type matters too: a TLabel named Probe1 is an error.
    TProbe* Probe1 = nullptr;
    int pings = 0;

    void Ping(TComponent*) { ++pings; }
    // Writes through the reference, so the caller of OnClose sees the changed action.
    void Closing(TComponent*, TCloseAction& action) { action = caFree; }
    void Loaded() override {
        TForm::Loaded();
        // Writes to the log directly and without the loading check that note makes for the probes.
        log.push_back(Name() + ".Loaded");
    }

    static const ClassInfo& StaticClassInfo() {
        static const ClassInfo info = ClassInfo::build<TLogForm>(
            "TLogForm", &TForm::StaticClassInfo(), [](PropertyTableBuilder<TLogForm>&) {},
            [](MethodTableBuilder<TLogForm>& m) {
                // Handlers and fields are found by these strings. Ping has the signature of a
                // plain notification, so it fits OnPing and OnClick but not OnMouseDown.
                m.method("Ping", &TLogForm::Ping);
                m.method("Closing", &TLogForm::Closing);
                m.field("Probe1", &TLogForm::Probe1);
            });
        return info;
    }
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }
};

// Finds the log through the owner and not the parent, so a probe lying on a panel still reaches
// the form. A probe owned by something else logs nothing.
void TProbe::note(const std::string& what, bool whileLoading) {
    auto* form = dynamic_cast<TLogForm*>(Owner());
    if (!form) return;
    // The suffix appears only when the state is wrong, so the expected lists need no separate
    // check: a writer called after loading would give "Probe1.Size=1 (loading state wrong)" and
    // fail the comparison.
    form->log.push_back(Name() + "." + what + (isLoading() == whileLoading ? "" : " (loading state wrong)"));
}

class DefinitionReaderTest : public UiFixture {
protected:
    // Makes TProbe known by name, so that the definitions can create it. The root needs no
    // registration here, since load() constructs it itself.
    DefinitionReaderTest() { app.Classes().registerClass<TProbe>(); }

    // The form is owned by the application and stays alive after the call. A second load only
    // replaces the pointer, so a test that loads in a loop frees the form at the end of each
    // round.
    TLogForm* load(const std::string& text) {
        form = new TLogForm(&app);
        DefinitionReader(app.Classes()).read(*form, text, "test.def");
        return form;
    }

    TLogForm* form = nullptr;
};

struct LogCase {
    const char* what;
    const char* text;
    std::vector<std::string> log;
};

TEST_F(DefinitionReaderTest, AppliesStoredSettingsInOrderThenSendsEndOfLoading) {
    // Each log lists the writer calls first and the Loaded notices last. In the nested case Probe2
    // comes before Probe1 because its panel was created first; the panel itself logs nothing. In
    // the case with every kind of value, adjacent string parts, character codes and the continued
    // line join into one title.
    const LogCase cases[] = {
        {"nothing stored: no writer runs",
         "object F: TLogForm\n  object Probe1: TProbe\n  end\nend\n",
         {"F.Loaded", "Probe1.Loaded"}},
        {"stored order, not table order",
         "object F: TLogForm\n"
         "  object Probe1: TProbe\n"
         "    Flag = True\n    Size = -5\n    Small = $FF\n  end\nend\n",
         {"Probe1.Flag=True", "Probe1.Size=-5", "Probe1.Small=255", "F.Loaded", "Probe1.Loaded"}},
        {"every kind of value",
         "object F: TLogForm\n"
         "  object Probe1: TProbe\n"
         "    Tint = 16116479\n"
         "    Title = 'It''s'#13#10'two' +\n      ' lines'\n"
         "    When = 38111.07275121528\n"
         "    Style = psWild\n"
         "    Options = [opOne, opThree]\n"
         "    Extent = (\n      792\n      574)\n"
         "    Blob = {\n      0A0B0C\n      0D}\n"
         "  end\nend\n",
         {"Probe1.Tint=16116479", "Probe1.Title=It's\r\ntwo lines", "Probe1.When=38111.072751",
          "Probe1.Style=2", "Probe1.Options=5", "Probe1.Extent=792x574", "Probe1.Blob=4 bytes", "F.Loaded",
          "Probe1.Loaded"}},
        {"colour names, case-insensitive names, comments",
         "object F: TLogForm // the root\n"
         "  object Probe1: TProbe\n    tint = clBtnFace\n    STYLE = PSFANCY\n    flag = false\n  end\nend\n",
         {"Probe1.Tint=" + std::to_string(clBtnFace), "Probe1.Style=1", "Probe1.Flag=False", "F.Loaded",
          "Probe1.Loaded"}},
        {"nested objects: creation order for the notices, the root first",
         "object F: TLogForm\n"
         "  object Panel1: TPanel\n"
         "    object Probe2: TProbe\n      Size = 2\n    end\n"
         "  end\n"
         "  object Probe1: TProbe\n    Size = 1\n  end\nend\n",
         {"Probe2.Size=2", "Probe1.Size=1", "F.Loaded", "Probe2.Loaded", "Probe1.Loaded"}},
    };
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.text);
        // Compares the whole list, so an extra call, a missing one or a changed order fails.
        EXPECT_EQ(form->log, c.log);
        form->Free();
    }
}

TEST_F(DefinitionReaderTest, BuildsTheTreeAndBindsHandlersAndFields) {
    // Handlers are stored as plain names and resolved in the root's method table, also for the
    // probe two levels down.
    load("object F: TLogForm\n"
         "  Caption = 'Probe window'\n"
         "  Font.Name = 'Verdana'\n"
         "  Font.Style = [fsBold, fsItalic]\n"
         "  OnClose = Closing\n"
         "  object Panel1: TPanel\n"
         "    Left = 10\n    Top = 20\n    Width = 30\n    Height = 40\n"
         "    object Probe1: TProbe\n      OnPing = Ping\n      OnClick = Ping\n    end\n"
         "  end\nend\n");
    EXPECT_EQ(form->Name(), "F");
    EXPECT_EQ(form->Caption(), "Probe window");
    EXPECT_EQ(form->Font()->Name(), "Verdana");
    EXPECT_EQ(form->Font()->Style(), fontStyleBit(fsBold) | fontStyleBit(fsItalic));
    auto* panel = dynamic_cast<TPanel*>(form->FindComponent("Panel1"));
    ASSERT_NE(panel, nullptr);
    // The two relations differ for nested objects: the root owns each component created here,
    // while Parent follows the nesting. The probe is therefore owned by the form but lies on the
    // panel.
    EXPECT_EQ(panel->Owner(), form);
    EXPECT_EQ(panel->Parent(), form);
    EXPECT_EQ(panel->BoundsRect(), Rect::fromBounds(10, 20, 30, 40));
    // The reader has filled the published field. The test must stop here if it is null, because
    // the lines below dereference it.
    ASSERT_NE(form->Probe1, nullptr);
    EXPECT_EQ(form->Probe1->Owner(), form);
    EXPECT_EQ(form->Probe1->Parent(), panel);
    EXPECT_EQ(form->Probe1->Font()->Name(), "Verdana") << "a parent font set while loading reaches the child";
    EXPECT_FALSE(form->isLoading());
    EXPECT_FALSE(form->Probe1->isLoading());
    // Calls the events directly to prove that they are bound: both lead to the same Ping, so the
    // count reaches 2.
    form->Probe1->OnPing(form->Probe1);
    form->Probe1->OnClick(form->Probe1);
    EXPECT_EQ(form->pings, 2);
    // Starts from a value other than caFree, so the comparison below can only hold if Closing ran.
    TCloseAction action = caHide;
    form->OnClose(form, action);
    EXPECT_EQ(action, caFree);
}

TEST_F(DefinitionReaderTest, FillsGlyphsFromBitmapData) {
    // One green pixel on a uniform background tells the background apart as the transparent
    // colour.
    Image glyph(4, 2, Rgb{236, 233, 216});
    glyph.at(1, 0) = Rgb{0, 204, 0};
    std::string hex;
    // The block needs two hexadecimal digits for each byte, high half first. The 4 x 2 glyph gives
    // 4 + 1078 + 8 = 1090 bytes and so 2180 digits, written as one long line.
    for (std::uint8_t b : withLength(makeBmp(glyph))) {
        static const char digits[] = "0123456789ABCDEF";
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    load("object F: TLogForm\n  object SpeedButton1: TSpeedButton\n    NumGlyphs = 2\n    Glyph.Data = {\n" + hex +
         "}\n  end\nend\n");
    auto* button = dynamic_cast<TSpeedButton*>(form->FindComponent("SpeedButton1"));
    ASSERT_NE(button, nullptr);
    // The width is that of the whole bitmap, although NumGlyphs says it holds two pictures side by
    // side.
    EXPECT_EQ(button->Glyph()->Width(), 4);
    EXPECT_EQ(button->Glyph()->Height(), 2);
    // The expected colour is the background the image was filled with, not the green pixel.
    EXPECT_EQ(button->Glyph()->TransparentColor(), RGB(236, 233, 216));
}

struct ErrorCase {
    const char* what;
    const char* text;
    // Counted from 1. For a missing "end" it is the line where the unclosed object begins; for
    // input that stops inside a value it is the line where the text ran out.
    int line;
    // The place of the error as a dotted path from the nearest object, such as F.Font.Colour, or a
    // class name when the class is at fault.
    const char* name;
    const char* reason;  // a part of the reason
};

TEST_F(DefinitionReaderTest, ErrorsNameTheDefinitionTheLineAndTheName) {
    const ErrorCase cases[] = {
        {"unknown class", "object F: TLogForm\n  object Foo1: TFoo\n  end\nend\n", 2, "TFoo", "unknown class TFoo"},
        {"wrong root class", "object F: TOther\nend\n", 1, "TOther", "class TOther"},
        {"unknown property", "object F: TLogForm\n  object Probe1: TProbe\n    Bogus = 1\n  end\nend\n", 3,
         "Probe1.Bogus", "unknown property Bogus of class TProbe"},
        {"unknown sub-property", "object F: TLogForm\n  Font.Colour = clRed\nend\n", 2, "F.Font.Colour",
         "unknown property Colour of class TFont"},
        {"property without sub-properties", "object F: TLogForm\n  Caption.Text = 'x'\nend\n", 2, "F.Caption.Text",
         "has no properties"},
        {"unknown handler", "object F: TLogForm\n  object Probe1: TProbe\n    OnPing = Pong\n  end\nend\n", 3,
         "Probe1.OnPing", "unknown handler Pong"},
        {"handler of another signature", "object F: TLogForm\n  OnMouseDown = Ping\nend\n", 2, "F.OnMouseDown",
         "does not fit"},
        {"string for an integer", "object F: TLogForm\n  object Probe1: TProbe\n    Size = 'big'\n  end\nend\n", 3,
         "Probe1.Size", "expected an integer"},
        {"integer out of range", "object F: TLogForm\n  object Probe1: TProbe\n    Small = 256\n  end\nend\n", 3,
         "Probe1.Small", "out of range"},
        {"not a boolean", "object F: TLogForm\n  object Probe1: TProbe\n    Flag = Maybe\n  end\nend\n", 3,
         "Probe1.Flag", "True or False"},
        {"unknown colour", "object F: TLogForm\n  Color = clPinkish\nend\n", 2, "F.Color", "unknown colour"},
        {"unknown enumeration value", "object F: TLogForm\n  BorderStyle = bsRound\nend\n", 2, "F.BorderStyle",
         "bsRound is not one of"},
        {"unknown set member", "object F: TLogForm\n  object Probe1: TProbe\n    Options = [opOne, opNine]\n  end\nend\n",
         3, "Probe1.Options", "opNine"},
        {"malformed number", "object F: TLogForm\n  Left = 12abc\nend\n", 2, "F.Left", "malformed number"},
        {"unterminated string", "object F: TLogForm\n  Caption = 'open\nend\n", 2, "F.Caption",
         "unterminated string"},
        {"truncated binary block", "object F: TLogForm\n  object Probe1: TProbe\n    Blob = {\n      0A0B\n",
         5, "Probe1.Blob", "truncated binary block"},
        {"odd hex digits", "object F: TLogForm\n  object Probe1: TProbe\n    Blob = {0A0}\n  end\nend\n", 3,
         "Probe1.Blob", "truncated binary block"},
        {"not hex", "object F: TLogForm\n  object Probe1: TProbe\n    Blob = {0AZZ}\n  end\nend\n", 3,
         "Probe1.Blob", "malformed binary block"},
        {"malformed bitmap in a glyph",
         "object F: TLogForm\n  object B1: TSpeedButton\n    Glyph.Data = {04000000424D0000}\n  end\nend\n", 3,
         "B1.Glyph.Data", "bitmap file"},
        {"unknown picture class",
         "object F: TLogForm\n  object Image1: TImage\n    Picture.Data = {0454466F6F00}\n  end\nend\n", 3,
         "Image1.Picture.Data", "unknown picture class TFoo"},
        {"control inside a windowless control",
         "object F: TLogForm\n  object Probe1: TProbe\n    object Label1: TLabel\n    end\n  end\nend\n", 3,
         "Label1", "cannot lie inside Probe1"},
        {"field of another class", "object F: TLogForm\n  object Probe1: TLabel\n  end\nend\n", 2, "Probe1",
         "cannot hold a TLabel"},
        {"duplicate name", "object F: TLogForm\n  object A: TLabel\n  end\n  object A: TLabel\n  end\nend\n", 4, "A",
         "already exists"},
        {"missing end of the root", "object F: TLogForm\n  object A: TLabel\n  end\n", 1, "F",
         "missing \"end\" of object F"},
        {"missing end of an object followed by a sibling",
         "object F: TLogForm\n  object A: TLabel\n    Caption = 'a'\n  object B: TLabel\n  end\nend\n", 2, "A",
         "missing \"end\" of object A"},
        {"missing end of the last object",
         "object F: TLogForm\n  object P: TPanel\n    object A: TLabel\n  end\nend\n", 3, "A",
         "missing \"end\" of object A"},
        {"text after the end", "object F: TLogForm\nend\nobject G: TLogForm\nend\n", 3, "F", "text after the end"},
        {"missing equals sign", "object F: TLogForm\n  Left 3\nend\n", 2, "F.Left", "expected \"=\""},
        {"unterminated set", "object F: TLogForm\n  Anchors = [akLeft\n", 3, "F.Anchors", "unterminated set"},
        {"empty definition", "  \n", 2, "", "empty"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new form for each case, since a failed read may leave components and settings behind
        // that would disturb the next one.
        TLogForm* f = new TLogForm(&app);
        try {
            DefinitionReader(app.Classes()).read(*f, c.text, "test.def");
            ADD_FAILURE() << "no error";
        } catch (const DefinitionError& e) {
            EXPECT_EQ(e.definition(), "test.def");
            EXPECT_EQ(e.line(), c.line);
            EXPECT_EQ(e.name(), c.name);
            // Looks for a part of the reason only, while the line and the name must match exactly.
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
            const std::string message = e.what();
            // The parts are also checked in the text of what(), because that is all a caller
            // catching a plain std::exception gets to see.
            EXPECT_NE(message.find("test.def, line " + std::to_string(c.line)), std::string::npos) << message;
        }
        // Runs after a failed read as well, so a partly loaded form must still be able to free
        // itself and what it owns.
        f->Free();
    }
}

}  // namespace
}  // namespace hl::test
