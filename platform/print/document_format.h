// The two kinds of document the platform's printer drivers write.
#pragma once

namespace win::print {

enum class DocumentFormat { Pdf, PostScript };

}  // namespace win::print
