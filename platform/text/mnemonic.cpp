/*
 * Finds the first '&' that is not doubled and compares the character after it.
 */
#include "text/mnemonic.h"

#include <cctype>

namespace win::text {

char MnemonicOf(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '&') {
            if (text[i + 1] != '&') {
                return text[i + 1];
            }
            // Skips the pair's second '&': "&&File" has no mnemonic, "&&&x" has x.
            ++i;
        }
    }
    return '\0';
}

bool HasMnemonic(const std::string& text, char character) {
    const char mnemonic = MnemonicOf(text);
    return mnemonic != '\0' && std::tolower(static_cast<unsigned char>(mnemonic)) ==
                                   std::tolower(static_cast<unsigned char>(character));
}

}  // namespace win::text
