// The buttons that answer the toolkit's message and input dialogs: 1 (OK), 6 (Yes) and 999
// confirm; 2 (Cancel) and 7 (No) refuse.
#pragma once

#include <array>

namespace toolkit {

inline constexpr int kMessageTextId = 201;
inline constexpr int kInputFieldId = 202;
// The confirming id of the toolkit's owner-drawn OK buttons; message dialogs only.
inline constexpr int kDoneId = 999;
// In the order a message dialog looks for the button that takes the focus.
inline constexpr std::array<int, 3> kConfirmingIds = {1, 6, kDoneId};

enum class Answer { None, Confirmed, Refused };

constexpr Answer AnswerOf(int id) {
    switch (id) {
        case 1:
        case 6:
        case kDoneId:
            return Answer::Confirmed;
        case 2:
        case 7:
            return Answer::Refused;
        default:
            return Answer::None;
    }
}

}  // namespace toolkit
