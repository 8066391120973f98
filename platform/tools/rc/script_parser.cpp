/*
 * Parses a resource script by recursive descent with one token of lookahead and turns each
 * statement into compiled resource bytes. Dialogs, menus and accelerator tables are first built in
 * memory, because end marks are known only when the block closes; their bytes then pass through
 * one duplicate check into the shared list of resources. Strings take another path: they gather in
 * blocks across the whole script and are written after the last statement. Each parsing step
 * returns false once a mistake is recorded, the first recorded mistake stands, and callers must
 * hand that false straight up.
 */
#include "tools/rc/script_parser.h"

#include <algorithm>
#include <iterator>

#include "tools/rc/byte_writer.h"
#include "tools/rc/dialog_writer.h"
#include "tools/rc/file_resources.h"
#include "tools/rc/style_names.h"
#include "win/user.h"

namespace win::rc {

namespace {

// Windows' numbers for the predefined resource types. One icon file yields several resources: a
// kRtIcon for each image and one kRtGroupIcon that lists them.
constexpr WORD kRtBitmap = 2;
constexpr WORD kRtIcon = 3;
constexpr WORD kRtMenu = 4;
constexpr WORD kRtDialog = 5;
constexpr WORD kRtString = 6;
constexpr WORD kRtRcData = 10;
constexpr WORD kRtAccelerator = 9;
constexpr WORD kRtGroupIcon = 14;
// MenuItems calls itself for each POPUP, so this bounds its recursion and that of the writer in
// Menu. The outermost block is depth 0, so 16 nested blocks pass and the 17th fails.
constexpr int kMaxMenuDepth = 16;
// Parentheses and unary operators inside one another: far more than any script writes, and few
// enough that no script can exhaust the stack, however its macros multiply them.
constexpr int kMaxExpressionNesting = 64;

// Menu item flags of the menu template.
constexpr WORD kMenuGrayed = 0x0001;
constexpr WORD kMenuInactive = 0x0002;
constexpr WORD kMenuChecked = 0x0008;
// Tells a reader of the template that the entry has no id word and that its children follow.
constexpr WORD kMenuPopup = 0x0010;
constexpr WORD kMenuBarBreak = 0x0020;
constexpr WORD kMenuBreak = 0x0040;
// Ends a level of the menu. No script keyword sets it; the writer in Menu derives it from the
// item's position.
constexpr WORD kMenuEnd = 0x0080;
constexpr WORD kMenuHelp = 0x4000;

// Dialogs without a STYLE statement.
constexpr DWORD kDefaultDialogStyle = WS_POPUP | WS_BORDER | WS_SYSMENU;
// Every control is a visible child; its statement adds a default of its own.
constexpr DWORD kControlBase = WS_CHILD | WS_VISIBLE;

// A resource id is a number or a name; the leading flag says which of the two fields counts.
ResourceId Numbered(WORD number) {
    return ResourceId{false, number, {}};
}
ResourceId Named(std::string name) {
    return ResourceId{true, 0, std::move(name)};
}

// Changes ASCII letters only, so accented Windows-1252 bytes stay as they are whatever the locale.
// Resource names are stored in this form, which makes "main" and "Main" one name in the duplicate
// check.
std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

resource::NameOrOrdinal Ordinal(WORD value) {
    return resource::NameOrOrdinal{true, value, {}};
}

// These words are recognized only so that they can be skipped; they leave no trace in the output.
bool IsMemoryOption(const Token& token) {
    static constexpr const char* kOptions[] = {"PRELOAD",  "LOADONCALL",  "FIXED",
                                               "MOVEABLE", "DISCARDABLE", "PURE",
                                               "IMPURE",   "SHARED",      "NONSHARED"};
    return std::any_of(std::begin(kOptions), std::end(kOptions),
                       [&token](const char* option) { return token.IsKeyword(option); });
}

// The predefined classes by the names a CONTROL statement may give them.
std::optional<WORD> PredefinedClass(const std::string& name) {
    static constexpr std::pair<const char*, WORD> kClasses[] = {
        {"BUTTON", resource::kButtonClassAtom},       {"EDIT", resource::kEditClassAtom},
        {"STATIC", resource::kStaticClassAtom},       {"LISTBOX", resource::kListBoxClassAtom},
        {"SCROLLBAR", resource::kScrollBarClassAtom}, {"COMBOBOX", resource::kComboBoxClassAtom}};
    // The table is in upper case, so "Button" and "BUTTON" both match. Nothing is returned for any
    // other class, and the caller decides whether that is a mistake.
    const std::string upper = Upper(name);
    for (const auto& [className, atom] : kClasses) {
        if (upper == className) {
            return atom;
        }
    }
    return std::nullopt;
}

}  // namespace

// How a control statement is written and what it makes.
struct ScriptParser::ControlForm {
    const char* keyword;
    WORD classAtom;
    // Joined with kControlBase before the statement's own style is read, so a NOT term in the
    // script can take these bits away again.
    DWORD defaultStyle;
    // Text and NoText say whether a quoted text stands before the id. Icon also takes a number or
    // a bare name there, and lets width and height be left out.
    enum Shape { Text, NoText, Icon } shape;
};

// One menu entry with the entries of its popup inside it. The id stays 0 for popups, and a node
// left at its defaults is a separator.
struct ScriptParser::MenuNode {
    WORD flags = 0;
    WORD id = 0;
    std::string text;
    std::vector<MenuNode> children;
};

namespace {

using resource::kButtonClassAtom;
using resource::kComboBoxClassAtom;
using resource::kEditClassAtom;
using resource::kListBoxClassAtom;
using resource::kScrollBarClassAtom;
using resource::kStaticClassAtom;

}  // namespace

// Asks the lexer for a token only when none is held, so repeated calls give the same token until
// Take clears it. The result is a copy and stays usable after that.
Token ScriptParser::Peek() {
    if (!peeked) {
        peeked = lexer.Next();
    }
    return *peeked;
}

Token ScriptParser::Take() {
    Token token = Peek();
    peeked.reset();
    // End and Error are left out so that last keeps pointing at real script text; Fail uses its
    // place when the script stops too early.
    if (token.kind != TokenKind::End && token.kind != TokenKind::Error) {
        last = token;
    }
    return token;
}

// Returns false in every case, so a caller can report and leave in one statement. Once a mistake
// is recorded, later calls change nothing.
bool ScriptParser::Fail(const Token& at, const std::string& message) {
    if (failed) {
        return false;
    }
    failed = true;
    // A mistake the lexer found comes first: the parser only saw its effect.
    if (lexer.Failed()) {
        error = lexer.Error();
    } else if (at.kind == TokenKind::End) {
        error = Diagnostic{last.file, last.line, "unexpected end of the script: " + message};
    } else {
        error = Diagnostic{at.file, at.line, message};
    }
    return false;
}

// The token is consumed even when it does not match, which does no harm because parsing stops
// there.
bool ScriptParser::Expect(char mark, const char* what) {
    const Token token = Take();
    if (!token.IsPunct(mark)) {
        return Fail(token, std::string("expected ") + what);
    }
    return true;
}

bool ScriptParser::TakeKeyword(const char* keyword) {
    if (Peek().IsKeyword(keyword)) {
        Take();
        return true;
    }
    return false;
}

// END closes a block opened by { and } closes one opened by BEGIN, since the opener is not
// remembered. A loop on this test must fail by itself on an End token, or it would never finish.
bool ScriptParser::PeekIsBlockEnd() {
    const Token token = Peek();
    return token.IsKeyword("END") || token.IsPunct('}');
}

bool ScriptParser::Parse() {
    while (Peek().kind != TokenKind::End) {
        if (!Statement()) {
            return false;
        }
    }
    // Written only now because several STRINGTABLE statements may fill the same block of 16
    // strings.
    for (const auto& [block, strings] : stringBlocks) {
        ByteWriter writer;
        for (const std::optional<std::string>& text : strings) {
            // Each slot is a length word followed by the characters. A missing string still writes
            // a zero length, because a string is found by counting slots from the start of its
            // block.
            writer.U16(static_cast<WORD>(text ? text->size() : 0));
            writer.Text(text.value_or(""), false);
        }
        resources.push_back(
            CompiledResource{Numbered(kRtString), Numbered(block), language, writer.Take()});
    }
    return true;
}

bool ScriptParser::Statement() {
    const Token first = Take();
    // The message is empty because Fail puts the lexer's own diagnostic in its place.
    if (first.kind == TokenKind::Error) {
        return Fail(first, "");
    }
    // STRINGTABLE and LANGUAGE have no name in front, so they must be tested before the first
    // token is read as a resource name.
    if (first.IsKeyword("STRINGTABLE")) {
        return StringTable();
    }
    if (first.IsKeyword("LANGUAGE")) {
        return Language(language);
    }
    ResourceId name;
    if (!ResourceName(first, name)) {
        return false;
    }
    const Token type = Take();
    if (type.IsKeyword("DIALOG") || type.IsKeyword("DIALOGEX")) {
        return Dialog(type, name, type.IsKeyword("DIALOGEX"));
    }
    if (type.IsKeyword("MENU")) {
        return Menu(type, name);
    }
    // ICON is filed under the group type; the single images get resources of their own in
    // FileResource.
    if (type.IsKeyword("ICON")) {
        return FileResource(type, Numbered(kRtGroupIcon), name);
    }
    if (type.IsKeyword("BITMAP")) {
        return FileResource(type, Numbered(kRtBitmap), name);
    }
    if (type.IsKeyword("RCDATA")) {
        return FileResource(type, Numbered(kRtRcData), name);
    }
    if (type.IsKeyword("ACCELERATORS")) {
        return Accelerators(type, name);
    }
    // These need their own rejection: without it they would fall through to the next test and be
    // stored as user-defined types named after the keyword.
    if (type.IsKeyword("CURSOR") || type.IsKeyword("MENUEX") ||
        type.IsKeyword("VERSIONINFO") || type.IsKeyword("FONT") || type.IsKeyword("MESSAGETABLE")) {
        return Fail(type, "resources of type " + Upper(type.text) + " are not supported");
    }
    if (type.kind == TokenKind::Name) {
        return FileResource(type, Named(Upper(type.text)), name);
    }
    // A type number goes the same way as its keyword where FileResource knows the type: 2 is
    // converted like BITMAP and 14 like ICON, while other numbers store the file's bytes
    // unchanged.
    if (type.kind == TokenKind::Number) {
        if (type.value == 0 || type.value > 0xFFFF) {
            return Fail(type, "a resource type number must be 1 to 65535");
        }
        return FileResource(type, Numbered(static_cast<WORD>(type.value)), name);
    }
    return Fail(type, "expected a resource type after the name " + name.Describe());
}

bool ScriptParser::ResourceName(const Token& first, ResourceId& name) {
    // A name is taken as it stands and not evaluated, since the lexer has already expanded macros.
    if (first.kind == TokenKind::Name) {
        name = Named(Upper(first.text));
        return true;
    }
    // Puts the token back so that Expression sees the whole id: "100 + 1 ICON" gives 101. This
    // works only while nothing has been peeked since first was taken, as a held token would be
    // overwritten.
    peeked = first;  // a number, or an expression of numbers
    DWORD value = 0;
    if (!Expression(value)) {
        return false;
    }
    if (value == 0 || value > 0xFFFF) {
        return Fail(first, "a resource id must be 1 to 65535");
    }
    name = Numbered(static_cast<WORD>(value));
    return true;
}

bool ScriptParser::Add(const Token& at, ResourceId type, ResourceId name, std::vector<BYTE> bytes,
                       std::optional<WORD> ownLanguage) {
    // Type and name alone form the key. The language is not compared, so the same id under two
    // languages counts as a duplicate.
    const bool taken =
        std::any_of(resources.begin(), resources.end(), [&](const CompiledResource& resource) {
            return resource.type == type && resource.name == name;
        });
    if (taken) {
        return Fail(at, "resource " + name.Describe() + " of type " + type.Describe() +
                            " is defined twice");
    }
    // The message above needs type and name, so they are moved only after the check.
    resources.push_back(CompiledResource{std::move(type), std::move(name),
                                         ownLanguage.value_or(language), std::move(bytes)});
    return true;
}

void ScriptParser::SkipMemoryOptions() {
    while (IsMemoryOption(Peek())) {
        Take();
    }
}

bool ScriptParser::Language(WORD& result) {
    WORD primary = 0;
    WORD secondary = 0;
    if (!Number16(primary, "language") || !Expect(',', "',' and the sublanguage") ||
        !Number16(secondary, "sublanguage")) {
        return false;
    }
    // The primary language has 10 bits and the sublanguage 6; a larger value would spill into the
    // other's bits or be cut off. The place reported is last, because the lookahead already holds
    // the token after the sublanguage.
    if (primary > 0x3FF || secondary > 0x3F) {
        return Fail(last, "language or sublanguage out of range");
    }
    // LANGUAGE 9, 1 gives (1 << 10) | 9 = 0x409.
    result = static_cast<WORD>((secondary << 10) | primary);
    return true;
}

// ---- Dialogs ---------------------------------------------------------------------------------

bool ScriptParser::Dialog(const Token& at, const ResourceId& name, bool extended) {
    resource::DialogTemplate dialog;
    dialog.extended = extended;
    // Stands only when the script has no STYLE statement, because STYLE starts again from 0.
    dialog.style = kDefaultDialogStyle;
    SkipMemoryOptions();
    // The && chain reads the tokens strictly from left to right and stops at the first failure, so
    // the order of the operands is the grammar.
    if (!Coordinate(dialog.x, "x") || !Expect(',', "',' and y") || !Coordinate(dialog.y, "y") ||
        !Expect(',', "',' and the width") || !Coordinate(dialog.cx, "width") ||
        !Expect(',', "',' and the height") || !Coordinate(dialog.cy, "height")) {
        return false;
    }
    if (extended && Peek().IsPunct(',')) {
        Take();
        if (!Expression(dialog.helpId)) {
            return false;
        }
    }
    // A LANGUAGE among the dialog's options changes this copy only; the resources after the dialog
    // keep the script's language.
    WORD dialogLanguage = language;
    if (!DialogOptions(dialog, dialogLanguage)) {
        return false;
    }
    const Token begin = Take();
    if (!begin.IsKeyword("BEGIN") && !begin.IsPunct('{')) {
        return Fail(begin, "expected a dialog statement or BEGIN");
    }
    while (!PeekIsBlockEnd()) {
        const Token keyword = Take();
        // Stops the loop when the script ends inside the dialog and names the missing END, which
        // is clearer than a complaint about an unknown control.
        if (keyword.kind == TokenKind::End || keyword.kind == TokenKind::Error) {
            return Fail(keyword, "expected END after the controls");
        }
        if (!Control(keyword, dialog)) {
            return false;
        }
    }
    Take();
    // The template's header stores the number of controls in 16 bits.
    if (dialog.items.size() > 0xFFFF) {
        return Fail(at, "a dialog holds at most 65535 controls");
    }
    return Add(at, Numbered(kRtDialog), name, WriteDialogTemplate(dialog), dialogLanguage);
}

// Takes the options in any order until a token is none of them. That token stays unread and the
// result is still true, so the caller has to check for BEGIN.
bool ScriptParser::DialogOptions(resource::DialogTemplate& dialog, WORD& dialogLanguage) {
    while (true) {
        const Token option = Peek();
        if (option.IsKeyword("STYLE")) {
            Take();
            if (!StyleExpression(0, dialog.style)) {
                return false;
            }
        } else if (option.IsKeyword("EXSTYLE")) {
            Take();
            if (!StyleExpression(0, dialog.exStyle)) {
                return false;
            }
        } else if (option.IsKeyword("CAPTION")) {
            Take();
            const Token caption = Take();
            if (caption.kind != TokenKind::String) {
                return Fail(caption, "CAPTION needs a text in quotes");
            }
            dialog.caption = caption.text;
            // A caption needs a title bar, so the bit is added even when the STYLE before it did
            // not ask for one.
            dialog.style |= WS_CAPTION;
        } else if (option.IsKeyword("FONT")) {
            Take();
            resource::DialogFont font;
            if (!Number16(font.pointSize, "point size") || !Expect(',', "',' and the face name")) {
                return false;
            }
            const Token face = Take();
            if (face.kind != TokenKind::String) {
                return Fail(face, "FONT needs a face name in quotes");
            }
            font.faceName = face.text;
            // Weight, italic and character set come as a set: once the comma is there, all three
            // are required. In a plain DIALOG the comma stays unread and ends the options.
            if (dialog.extended && Peek().IsPunct(',')) {
                Take();
                WORD italic = 0;
                WORD charset = 0;
                if (!Number16(font.weight, "weight") || !Expect(',', "',' and italic") ||
                    !Number16(italic, "italic") || !Expect(',', "',' and the character set") ||
                    !Number16(charset, "character set")) {
                    return false;
                }
                // Number16 lets through values up to 65535, but these fields are single bytes;
                // without this check 300 would be stored as 44.
                if (italic > 0xFF || charset > 0xFF) {
                    return Fail(last, "italic and character set are bytes");
                }
                font.italic = static_cast<BYTE>(italic);
                font.charset = static_cast<BYTE>(charset);
            }
            dialog.font = font;
            // This style bit tells a reader of the template that font data follows the header.
            dialog.style |= DS_SETFONT;
        } else if (option.IsKeyword("MENU") || option.IsKeyword("CLASS")) {
            Take();
            const Token value = Peek();
            resource::NameOrOrdinal field;
            if (value.kind == TokenKind::String ||
                (value.kind == TokenKind::Name && option.IsKeyword("MENU"))) {
                Take();
                // A menu name is raised to upper case to match the form in which ResourceName
                // stores it. A class name keeps the script's spelling.
                field.text = option.IsKeyword("MENU") ? Upper(value.text) : value.text;
            } else {
                WORD number = 0;
                if (!Number16(number, option.IsKeyword("MENU") ? "menu" : "class")) {
                    return false;
                }
                field = Ordinal(number);
            }
            (option.IsKeyword("MENU") ? dialog.menu : dialog.windowClass) = field;
        } else if (option.IsKeyword("LANGUAGE")) {
            Take();
            if (!Language(dialogLanguage)) {
                return false;
            }
        } else if (option.IsKeyword("CHARACTERISTICS") || option.IsKeyword("VERSION")) {
            Take();
            // The value must be a valid expression, but it is dropped and does not reach the
            // template.
            DWORD ignored = 0;
            if (!Expression(ignored)) {
                return false;
            }
        } else {
            return true;
        }
    }
}

bool ScriptParser::Control(const Token& keyword, resource::DialogTemplate& dialog) {
    using Shape = ControlForm::Shape;
    // Another control of one of these three shapes needs only a row here. CONTROL is missing
    // because its fields come in a different order, with the class and style before the
    // coordinates.
    static constexpr ControlForm kForms[] = {
        {"LTEXT", kStaticClassAtom, SS_LEFT | WS_GROUP, Shape::Text},
        {"RTEXT", kStaticClassAtom, SS_RIGHT | WS_GROUP, Shape::Text},
        {"CTEXT", kStaticClassAtom, SS_CENTER | WS_GROUP, Shape::Text},
        {"PUSHBUTTON", kButtonClassAtom, BS_PUSHBUTTON | WS_TABSTOP, Shape::Text},
        {"DEFPUSHBUTTON", kButtonClassAtom, BS_DEFPUSHBUTTON | WS_TABSTOP, Shape::Text},
        {"RADIOBUTTON", kButtonClassAtom, BS_RADIOBUTTON | WS_TABSTOP, Shape::Text},
        {"AUTORADIOBUTTON", kButtonClassAtom, BS_AUTORADIOBUTTON | WS_TABSTOP, Shape::Text},
        {"CHECKBOX", kButtonClassAtom, BS_CHECKBOX | WS_TABSTOP, Shape::Text},
        {"AUTOCHECKBOX", kButtonClassAtom, BS_AUTOCHECKBOX | WS_TABSTOP, Shape::Text},
        {"GROUPBOX", kButtonClassAtom, BS_GROUPBOX, Shape::Text},
        {"EDITTEXT", kEditClassAtom, ES_LEFT | WS_BORDER | WS_TABSTOP, Shape::NoText},
        {"LISTBOX", kListBoxClassAtom, LBS_NOTIFY | WS_BORDER, Shape::NoText},
        {"COMBOBOX", kComboBoxClassAtom, CBS_SIMPLE | WS_TABSTOP, Shape::NoText},
        {"SCROLLBAR", kScrollBarClassAtom, SBS_HORZ, Shape::NoText},
        {"ICON", kStaticClassAtom, SS_ICON, Shape::Icon},
    };
    resource::DialogItemTemplate item;
    bool parsed = false;
    if (keyword.IsKeyword("CONTROL")) {
        parsed = CustomControl(item, dialog.extended);
    } else {
        const auto form = std::find_if(std::begin(kForms), std::end(kForms),
                                       [&keyword](const ControlForm& candidate) {
                                           return keyword.IsKeyword(candidate.keyword);
                                       });
        // Must come before form is dereferenced below, since the end of the table is not an entry.
        if (form == std::end(kForms)) {
            return Fail(keyword, keyword.kind == TokenKind::Name
                                     ? "unknown control '" + keyword.text + "'"
                                     : std::string("expected a control or END"));
        }
        parsed = GenericControl(*form, item, dialog.extended);
    }
    // Only a completely read item joins the dialog.
    if (parsed) {
        dialog.items.push_back(std::move(item));
    }
    return parsed;
}

// KEYWORD [text,] id, x, y, width, height [, style [, extended style [, help id]]]; an ICON's
// width and height may be left out.
bool ScriptParser::GenericControl(const ControlForm& form, resource::DialogItemTemplate& item,
                                  bool extended) {
    item.windowClass = Ordinal(form.classAtom);
    // The starting point for the optional style at the end of the statement: a PUSHBUTTON with the
    // style NOT WS_TABSTOP keeps its child, visible and button bits and loses only the tab stop.
    item.style = kControlBase | form.defaultStyle;
    if (form.shape != ControlForm::NoText &&
        (!ItemText(item.text, form.shape == ControlForm::Icon) ||
         !Expect(',', "',' and the control id"))) {
        return false;
    }
    if (!ItemId(item.id, extended) || !Expect(',', "',' and x") || !Coordinate(item.x, "x") ||
        !Expect(',', "',' and y") || !Coordinate(item.y, "y")) {
        return false;
    }
    // A comma here commits an ICON to both width and height, so styles can follow only when the
    // size is given.
    if (form.shape == ControlForm::Icon && !Peek().IsPunct(',')) {
        return true;
    }
    if (!Expect(',', "',' and the width") || !Coordinate(item.cx, "width") ||
        !Expect(',', "',' and the height") || !Coordinate(item.cy, "height")) {
        return false;
    }
    return TrailingStyles(item, extended, true);
}

// CONTROL text, id, class, style, x, y, width, height [, extended style [, help id]]
bool ScriptParser::CustomControl(resource::DialogItemTemplate& item, bool extended) {
    // The text may also be a number or a bare name, because a static control can show an icon
    // resource in place of text.
    if (!ItemText(item.text, true) || !Expect(',', "',' and the control id") ||
        !ItemId(item.id, extended) || !Expect(',', "',' and the class")) {
        return false;
    }
    const Token windowClass = Take();
    if (windowClass.kind == TokenKind::String) {
        // A quoted predefined class becomes its atom as well, so "button" and BUTTON produce the
        // same template.
        const std::optional<WORD> atom = PredefinedClass(windowClass.text);
        item.windowClass =
            atom ? Ordinal(*atom) : resource::NameOrOrdinal{false, 0, windowClass.text};
        if (windowClass.text.empty()) {
            return Fail(windowClass, "the class name is empty");
        }
    } else if (windowClass.kind == TokenKind::Name) {
        const std::optional<WORD> atom = PredefinedClass(windowClass.text);
        // Without quotes only predefined classes are accepted, so a misspelt one is reported
        // instead of becoming a custom class.
        if (!atom) {
            return Fail(windowClass,
                        "unknown class '" + windowClass.text + "': give a class name in quotes");
        }
        item.windowClass = Ordinal(*atom);
    } else {
        return Fail(windowClass, "expected a class name");
    }
    // The style is required and starts from kControlBase alone, as CONTROL brings no defaults of
    // its class. A NOT WS_VISIBLE here hides the control.
    if (!Expect(',', "',' and the style") || !StyleExpression(kControlBase, item.style) ||
        !Expect(',', "',' and x") || !Coordinate(item.x, "x") || !Expect(',', "',' and y") ||
        !Coordinate(item.y, "y") || !Expect(',', "',' and the width") ||
        !Coordinate(item.cx, "width") || !Expect(',', "',' and the height") ||
        !Coordinate(item.cy, "height")) {
        return false;
    }
    // The style has been read already, so the first trailing value is the extended style.
    return TrailingStyles(item, extended, false);
}

bool ScriptParser::ItemText(resource::NameOrOrdinal& text, bool numberAllowed) {
    const Token token = Peek();
    if (token.kind == TokenKind::String) {
        Take();
        text = resource::NameOrOrdinal{false, 0, token.text};
        return true;
    }
    if (!numberAllowed) {
        Take();
        return Fail(token, "expected the control's text in quotes");
    }
    // A bare name that is a style constant falls through and is read as a number; any other name
    // is a resource name, in upper case as ResourceName stores it.
    if (token.kind == TokenKind::Name && !StyleConstant(token.text)) {
        Take();  // an icon named by text
        text = resource::NameOrOrdinal{false, 0, Upper(token.text)};
        return true;
    }
    WORD number = 0;
    if (!Number16(number, "resource number")) {
        return false;
    }
    text = Ordinal(number);
    return true;
}

// The standard form stores 16 bits: -1 (a label nobody addresses) becomes 0xFFFF.
bool ScriptParser::ItemId(DWORD& id, bool extended) {
    const Token at = Peek();
    if (!Expression(id)) {
        return false;
    }
    const auto signedId = static_cast<std::int32_t>(id);
    if (!extended) {
        // Both readings of 16 bits are allowed, from -32768 to 65535. For example, -2 arrives as
        // 0xFFFFFFFE and is stored as 0xFFFE, the same as 65534, while 70000 fails. A DIALOGEX
        // keeps all 32 bits.
        if (signedId < -32768 || (signedId > 0xFFFF)) {
            return Fail(at, "a control id must fit 16 bits in a DIALOG");
        }
        id &= 0xFFFF;
    }
    return true;
}

// The values are told apart by position only, so an extended style after a GenericControl
// statement needs a style before it.
bool ScriptParser::TrailingStyles(resource::DialogItemTemplate& item, bool extended,
                                  bool styleAllowed) {
    if (styleAllowed && Peek().IsPunct(',')) {
        Take();
        // The first argument is passed by value, so item.style can be both the starting bits and
        // the result.
        if (!StyleExpression(item.style, item.style)) {
            return false;
        }
    }
    if (Peek().IsPunct(',')) {
        Take();
        if (!StyleExpression(0, item.exStyle)) {
            return false;
        }
    }
    // In a plain DIALOG a further comma stays unread, and Control then rejects it as the start of
    // the next statement.
    if (extended && Peek().IsPunct(',')) {
        Take();
        if (!Expression(item.helpId)) {
            return false;
        }
    }
    return true;
}

// ---- Files, menus, strings ------------------------------------------------------------------

bool ScriptParser::FileName(std::string& name, std::string& bytes) {
    SkipMemoryOptions();
    const Token file = Take();
    if (file.kind != TokenKind::String) {
        return Fail(file, "expected a file name in quotes");
    }
    name = file.text;
    // The file that holds the name is passed along, so a name written in a header is looked for
    // beside that header first.
    std::optional<std::string> content = lexer.ReadNamedFile(file.text, file.file);
    if (!content) {
        return Fail(file, "cannot open '" + file.text + "'");
    }
    bytes = std::move(*content);
    return true;
}

bool ScriptParser::FileResource(const Token& at, const ResourceId& type, const ResourceId& name) {
    std::string fileName;
    std::string bytes;
    if (!FileName(fileName, bytes)) {
        return false;
    }
    std::string problem;
    if (type == Numbered(kRtGroupIcon)) {
        // The group refers to its images by number, counting from the value passed here. The loop
        // below must give out the same numbers in the same order: if the next number is 5, three
        // images become 5, 6 and 7.
        std::optional<IconResources> icon = IconResourcesOfFile(bytes, nextIconImageId, problem);
        if (!icon) {
            return Fail(at, "'" + fileName + "' " + problem);
        }
        for (std::vector<BYTE>& image : icon->images) {
            // Images pass the duplicate check too, so one whose number the script has already used
            // for a resource of type 3 is reported.
            if (!Add(at, Numbered(kRtIcon), Numbered(nextIconImageId++), std::move(image))) {
                return false;
            }
        }
        return Add(at, type, name, std::move(icon->group));
    }
    if (type == Numbered(kRtBitmap)) {
        std::optional<std::vector<BYTE>> bitmap = BitmapResourceOfFile(bytes, problem);
        if (!bitmap) {
            return Fail(at, "'" + fileName + "' " + problem);
        }
        return Add(at, type, name, std::move(*bitmap));
    }
    // RCDATA and user-defined types store the file byte for byte.
    return Add(at, type, name, std::vector<BYTE>(bytes.begin(), bytes.end()));
}

bool ScriptParser::Menu(const Token& at, const ResourceId& name) {
    SkipMemoryOptions();
    std::vector<MenuNode> items;
    if (!MenuItems(items, 0)) {
        return false;
    }
    ByteWriter writer;
    writer.U16(0);  // version
    writer.U16(0);  // header size
    // A lambda with a deduced type cannot name itself, so it receives itself as its second
    // argument in order to recurse.
    auto write = [&writer](const std::vector<MenuNode>& level, auto& self) -> void {
        for (std::size_t index = 0; index < level.size(); ++index) {
            const MenuNode& node = level[index];
            // The flags alone carry the nesting. A popup with New and Open, followed by a last
            // item Help, gets 0x10, 0, 0x80 and 0x80: Open ends the popup and Help ends the menu.
            const WORD flags =
                static_cast<WORD>(node.flags | (index + 1 == level.size() ? kMenuEnd : 0));
            writer.U16(flags);
            if ((node.flags & kMenuPopup) == 0) {
                writer.U16(node.id);
            }
            writer.Text(node.text);
            // Children follow their popup at once, before its next sibling. For a plain item the
            // list is empty and nothing is written.
            self(node.children, self);
        }
    };
    write(items, write);
    return Add(at, Numbered(kRtMenu), name, writer.Take());
}

bool ScriptParser::MenuItems(std::vector<MenuNode>& items, int depth) {
    const Token begin = Take();
    if (!begin.IsKeyword("BEGIN") && !begin.IsPunct('{')) {
        return Fail(begin, "expected BEGIN");
    }
    // Tested before the block's items are read, so the recursion stops here.
    if (depth >= kMaxMenuDepth) {
        return Fail(begin, "menus nested too deeply");
    }
    while (!PeekIsBlockEnd()) {
        const Token keyword = Take();
        MenuNode node;
        const bool popup = keyword.IsKeyword("POPUP");
        if (!popup && !keyword.IsKeyword("MENUITEM")) {
            return Fail(keyword, "expected MENUITEM, POPUP or END");
        }
        if (!popup && TakeKeyword("SEPARATOR")) {
            // Zero flags, a zero id and an empty text are how the template marks a separator. The
            // jump to the next item also means that SEPARATOR takes no options.
            items.push_back(node);
            continue;
        }
        const Token text = Take();
        if (text.kind != TokenKind::String) {
            return Fail(text, "expected the menu item's text in quotes");
        }
        node.text = text.text;
        if (popup) {
            node.flags = kMenuPopup;
        } else {
            if (!Expect(',', "',' and the command id") || !Number16(node.id, "command id")) {
                return false;
            }
        }
        static constexpr std::pair<const char*, WORD> kOptions[] = {
            {"CHECKED", kMenuChecked}, {"GRAYED", kMenuGrayed},         {"INACTIVE", kMenuInactive},
            {"HELP", kMenuHelp},       {"MENUBARBREAK", kMenuBarBreak}, {"MENUBREAK", kMenuBreak}};
        // Options may stand with or without commas between them. The first token that is no option
        // stays unread for the popup's block or the next item.
        while (true) {
            if (Peek().IsPunct(',')) {
                Take();
            }
            const Token option = Peek();
            const auto found = std::find_if(
                std::begin(kOptions), std::end(kOptions),
                [&option](const auto& candidate) { return option.IsKeyword(candidate.first); });
            if (found == std::end(kOptions)) {
                break;
            }
            Take();
            node.flags = static_cast<WORD>(node.flags | found->second);
        }
        // The options stand before BEGIN, so the popup's flags are complete by the time its
        // children are read.
        if (popup && !MenuItems(node.children, depth + 1)) {
            return false;
        }
        items.push_back(std::move(node));
    }
    const Token end = Take();
    // Applies to each popup as well as the whole menu: an empty level would have no item to carry
    // the end mark.
    if (items.empty()) {
        return Fail(end, "a menu needs at least one item");
    }
    return true;
}

// Each entry: the key (a quoted character, "^X" for Ctrl+X, or a key code), the command id, then
// ASCII or VIRTKEY and the modifiers, in any order. A virtual key given as a letter is the
// upper-case letter's code.
bool ScriptParser::Accelerators(const Token& at, const ResourceId& name) {
    static constexpr WORD kVirtualKey = 0x01;
    static constexpr WORD kLastEntry = 0x80;
    // ASCII adds no bit, as it is simply the absence of VIRTKEY; it is listed so that the word is
    // accepted.
    static constexpr std::pair<const char*, WORD> kOptions[] = {
        {"VIRTKEY", kVirtualKey}, {"ASCII", 0},     {"NOINVERT", 0x02},
        {"SHIFT", 0x04},          {"CONTROL", 0x08}, {"ALT", 0x10}};
    SkipMemoryOptions();
    const Token begin = Take();
    if (!begin.IsKeyword("BEGIN") && !begin.IsPunct('{')) {
        return Fail(begin, "expected BEGIN");
    }
    struct Entry {
        WORD flags = 0;
        WORD key = 0;
        WORD id = 0;
    };
    std::vector<Entry> entries;
    while (!PeekIsBlockEnd()) {
        Entry entry;
        const Token key = Peek();
        bool controlCharacter = false;
        if (key.kind == TokenKind::String) {
            Take();
            // A single "^" has size 1 and is the key itself; only two characters starting with ^
            // mean a control character.
            controlCharacter = key.text.size() == 2 && key.text[0] == '^';
            if (key.text.size() != 1 && !controlCharacter) {
                return Fail(key, "an accelerator's key is one character, or ^ and a letter");
            }
            // The cast keeps bytes above 0x7F positive: 0xE9 becomes 0x00E9, where a signed char
            // would give 0xFFE9. In the ^ form the last character is the letter.
            entry.key = static_cast<unsigned char>(key.text.back());
        } else if (!Number16(entry.key, "key code")) {
            return false;
        }
        if (!Expect(',', "',' and the command id") || !Number16(entry.id, "command id")) {
            return false;
        }
        while (Peek().IsPunct(',')) {
            Take();
            const Token option = Take();
            const auto found = std::find_if(
                std::begin(kOptions), std::end(kOptions),
                [&option](const auto& candidate) { return option.IsKeyword(candidate.first); });
            if (found == std::end(kOptions)) {
                return Fail(option, "expected VIRTKEY, ASCII, NOINVERT, SHIFT, CONTROL or ALT");
            }
            entry.flags = static_cast<WORD>(entry.flags | found->second);
        }
        // Whether the key is a character or a virtual key is known only after the options, so its
        // code is adjusted here and not where it was read.
        const bool virtualKey = (entry.flags & kVirtualKey) != 0;
        if (controlCharacter && virtualKey) {
            return Fail(key, "a ^ key is a character, not a VIRTKEY");
        }
        // Only a quoted key is raised: "a" with VIRTKEY becomes 0x41, the code of the A key. A key
        // given as a number is stored as written.
        if (key.kind == TokenKind::String && virtualKey) {
            entry.key = static_cast<WORD>(Upper(std::string(1, static_cast<char>(entry.key)))[0]);
        } else if (controlCharacter) {
            // Clearing 0x20 makes the letter upper case and subtracting '@' gives its control
            // code: "^c" is 0x63, then 0x43, then 3.
            entry.key = static_cast<WORD>((entry.key & ~0x20) - '@');
        }
        entries.push_back(entry);
    }
    const Token end = Take();
    if (entries.empty()) {
        return Fail(end, "an accelerator table needs at least one entry");
    }
    // A reader finds the table's end by this flag. The check above must come first, because back()
    // needs an entry.
    entries.back().flags = static_cast<WORD>(entries.back().flags | kLastEntry);
    ByteWriter writer;
    for (const Entry& entry : entries) {
        writer.U16(entry.flags);
        writer.U16(entry.key);
        writer.U16(entry.id);
        // Padding that brings each entry to 8 bytes.
        writer.U16(0);
    }
    return Add(at, Numbered(kRtAccelerator), name, writer.Take());
}

bool ScriptParser::StringTable() {
    SkipMemoryOptions();
    const Token begin = Take();
    if (!begin.IsKeyword("BEGIN") && !begin.IsPunct('{')) {
        return Fail(begin, "expected BEGIN");
    }
    while (!PeekIsBlockEnd()) {
        // Kept so that a duplicate is reported at the id and not at the text after it.
        const Token at = Peek();
        WORD id = 0;
        if (!Number16(id, "string id")) {
            return false;
        }
        if (Peek().IsPunct(',')) {
            Take();
        }
        const Token text = Take();
        if (text.kind != TokenKind::String) {
            return Fail(text, "expected the string in quotes");
        }
        // Blocks count from 1 and hold 16 strings each: id 100 goes to block 100 / 16 + 1 = 7,
        // slot 4. The largest id, 65535, goes to block 4096, slot 15.
        std::optional<std::string>& slot = stringBlocks[static_cast<WORD>(id / 16 + 1)][id % 16];
        // The blocks are shared by all string tables, so a repeat in a later STRINGTABLE is found
        // too. An empty text also fills its slot, although it is written like a missing one.
        if (slot) {
            return Fail(at, "string " + std::to_string(id) + " is defined twice");
        }
        slot = text.text;
    }
    Take();
    return true;
}

// ---- Expressions ----------------------------------------------------------------------------

bool ScriptParser::Expression(DWORD& value) {
    // The weakest operator is read at the top and each level below binds tighter: |, then &, then
    // + and -, then the unary ones. So 1 | 6 & 3 + 1 is 1 | (6 & 4) = 5.
    if (!AndTerm(value)) {
        return false;
    }
    while (Peek().IsPunct('|')) {
        Take();
        DWORD right = 0;
        if (!AndTerm(right)) {
            return false;
        }
        value |= right;
    }
    return true;
}

// Terms joined by '|', each adding its bits, or taking them away after NOT; from left to right,
// starting with the statement's default style.
bool ScriptParser::StyleExpression(DWORD start, DWORD& value) {
    // Starting from 5, "NOT 1 | 8" gives 4 and then 12. Later terms win, so a bit removed by NOT
    // can be set again further right.
    value = start;
    while (true) {
        const bool remove = TakeKeyword("NOT");
        DWORD term = 0;
        // Reading an AndTerm leaves each | to this loop, so a NOT covers just the term after it.
        // Inside parentheses Expression takes over, and a NOT there is refused by Unary.
        if (!AndTerm(term)) {
            return false;
        }
        value = remove ? (value & ~term) : (value | term);
        if (!Peek().IsPunct('|')) {
            return true;
        }
        Take();
    }
}

bool ScriptParser::AndTerm(DWORD& value) {
    if (!SumTerm(value)) {
        return false;
    }
    while (Peek().IsPunct('&')) {
        Take();
        DWORD right = 0;
        if (!SumTerm(right)) {
            return false;
        }
        value &= right;
    }
    return true;
}

bool ScriptParser::SumTerm(DWORD& value) {
    if (!Unary(value)) {
        return false;
    }
    while (Peek().IsPunct('+') || Peek().IsPunct('-')) {
        const bool add = Take().IsPunct('+');
        DWORD right = 0;
        if (!Unary(right)) {
            return false;
        }
        // Works from left to right, so 10 - 3 - 2 is 5. Unsigned arithmetic wraps: 0 - 1 is
        // 0xFFFFFFFF, which Coordinate and ItemId read back as -1.
        value = add ? value + right : value - right;
    }
    return true;
}

bool ScriptParser::Unary(DWORD& value) {
    const Token token = Take();
    if (token.IsPunct('-') || token.IsPunct('~') || token.IsPunct('(')) {
        return Nested(token, value);
    }
    if (token.kind == TokenKind::Number) {
        value = token.value;
        return true;
    }
    // Caught before the lookup of names, which would only call it an unknown name.
    if (token.IsKeyword("NOT")) {
        return Fail(token, "NOT belongs in a style only, before a term joined by '|'");
    }
    if (token.kind == TokenKind::Name) {
        // Macros are expanded before the parser sees them, so a name left here can only be a style
        // constant or a mistake.
        const std::optional<DWORD> style = StyleConstant(token.text);
        if (!style) {
            return Fail(token, "unknown name '" + token.text + "'");
        }
        value = *style;
        return true;
    }
    return Fail(token, "expected a number");
}

// The operand of a unary operator, or the expression inside parentheses.
bool ScriptParser::Nested(const Token& opener, DWORD& value) {
    // Unary and Nested call each other, and this count is their shared limit: 64 openers inside
    // one another pass and the 65th fails.
    if (expressionNesting >= kMaxExpressionNesting) {
        return Fail(opener, "expression nested too deeply");
    }
    ++expressionNesting;
    bool read = false;
    if (opener.IsPunct('(')) {
        // Parentheses start again at the weakest operator, so any expression may stand inside
        // them.
        read = Expression(value) && Expect(')', "')'");
    } else if (Unary(value)) {
        // The operand is a single Unary, so the sign binds tighter than any operator between
        // terms: -2 + 5 is 3, and ~0xF & 0xFF is 0xF0.
        value = opener.IsPunct('-') ? 0u - value : ~value;
        read = true;
    }
    // Reached on success and failure alike, so the count returns to what it was on entry.
    --expressionNesting;
    return read;
}

bool ScriptParser::Coordinate(std::int16_t& value, const char* what) {
    // Taken before the expression is read, so that a range error points at its first token.
    const Token at = Peek();
    DWORD raw = 0;
    if (!Expression(raw)) {
        return false;
    }
    // Reads the wrapped 32 bits as signed: -1 arrives as 0xFFFFFFFF and passes, while 65535 stays
    // positive and is rejected, unlike in ItemId.
    const auto signedValue = static_cast<std::int32_t>(raw);
    if (signedValue < -32768 || signedValue > 32767) {
        return Fail(at, std::string(what) + " must fit 16 bits");
    }
    value = static_cast<std::int16_t>(signedValue);
    return true;
}

bool ScriptParser::Number16(WORD& value, const char* what) {
    const Token at = Peek();
    DWORD raw = 0;
    if (!Expression(raw)) {
        return false;
    }
    // Compared as unsigned, so a negative value fails as well: -1 is 0xFFFFFFFF here. The caller's
    // value is set only on success.
    if (raw > 0xFFFF) {
        return Fail(at, std::string(what) + " must be 0 to 65535");
    }
    value = static_cast<WORD>(raw);
    return true;
}

}  // namespace win::rc
