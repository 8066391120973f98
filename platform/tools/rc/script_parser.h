// Reads the statements of a resource script and makes their resources: DIALOG and DIALOGEX
// templates with their controls, ICON and BITMAP files, files of user-defined types (WAVE, ...),
// MENU, ACCELERATORS and STRINGTABLE. Stops at the first mistake, which Error() then describes.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "resource/dialog_template.h"
#include "tools/rc/compiled_resource.h"
#include "tools/rc/script_lexer.h"

namespace win::rc {

class ScriptParser {
  public:
    explicit ScriptParser(ScriptLexer& source) : lexer(source) {}

    bool Parse();

    const std::vector<CompiledResource>& Resources() const { return resources; }
    const Diagnostic& Error() const { return error; }

  private:
    struct ControlForm;

    Token Peek();
    Token Take();
    bool Fail(const Token& at, const std::string& message);
    bool Expect(char mark, const char* what);
    bool TakeKeyword(const char* keyword);
    bool PeekIsBlockEnd();

    bool Statement();
    bool ResourceName(const Token& first, ResourceId& name);
    // A dialog's LANGUAGE statement gives it a language of its own; others take the script's.
    bool Add(const Token& at, ResourceId type, ResourceId name, std::vector<BYTE> bytes,
             std::optional<WORD> ownLanguage = std::nullopt);
    void SkipMemoryOptions();
    bool Language(WORD& language);

    bool Dialog(const Token& at, const ResourceId& name, bool extended);
    bool DialogOptions(resource::DialogTemplate& dialog, WORD& language);
    bool Control(const Token& keyword, resource::DialogTemplate& dialog);
    bool GenericControl(const ControlForm& form, resource::DialogItemTemplate& item, bool extended);
    bool CustomControl(resource::DialogItemTemplate& item, bool extended);
    bool ItemText(resource::NameOrOrdinal& text, bool numberAllowed);
    bool ItemId(DWORD& id, bool extended);
    bool TrailingStyles(resource::DialogItemTemplate& item, bool extended, bool styleAllowed);

    bool FileResource(const Token& at, const ResourceId& type, const ResourceId& name);
    bool FileName(std::string& name, std::string& bytes);
    bool Menu(const Token& at, const ResourceId& name);
    struct MenuNode;
    bool MenuItems(std::vector<MenuNode>& items, int depth);
    bool StringTable();
    bool Accelerators(const Token& at, const ResourceId& name);

    bool Expression(DWORD& value);
    bool StyleExpression(DWORD start, DWORD& value);
    bool AndTerm(DWORD& value);
    bool SumTerm(DWORD& value);
    bool Unary(DWORD& value);
    bool Nested(const Token& opener, DWORD& value);
    bool Coordinate(std::int16_t& value, const char* what);
    bool Number16(WORD& value, const char* what);

    ScriptLexer& lexer;
    std::optional<Token> peeked;
    Token last;  // the last token taken, for mistakes found at the end of the script
    std::vector<CompiledResource> resources;
    WORD language = 0;
    WORD nextIconImageId = 1;
    int expressionNesting = 0;
    // STRINGTABLE strings by block (id / 16 + 1), each block 16 strings: the resources are made
    // once the whole script is read, as several tables may fill one block.
    std::map<WORD, std::array<std::optional<std::string>, 16>> stringBlocks;
    Diagnostic error;
    bool failed = false;
};

}  // namespace win::rc
