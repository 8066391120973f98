// The mnemonic of a control or menu text: the character after a single '&' ("&&" shows one '&').
#pragma once

#include <string>

namespace win::text {

// 0 when the text has none.
char MnemonicOf(const std::string& text);
// Whether the mnemonic of text is character, regardless of case.
bool HasMnemonic(const std::string& text, char character);

}  // namespace win::text
