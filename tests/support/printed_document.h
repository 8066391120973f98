// What a printed document holds, read back with the tools a user would use: poppler for PDF
// (pdftotext -bbox, pdfinfo), ghostscript for PostScript.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quorvel::testing {

// A program's standard output and exit status; the program is started directly, no shell.
struct ProgramRun {
    int status = -1;  // the exit status; -1 when it could not run or did not exit
    std::string output;
};
ProgramRun RunProgram(const std::vector<std::string>& arguments);

// One word of a PDF page and its box in points from the top left of the page.
struct PrintedWord {
    std::string text;  // UTF-8
    double xMin, yMin, xMax, yMax;
    int page;  // from 1
};

struct PrintedPdf {
    bool readable = false;
    int pages = 0;
    double pageWidth = 0;  // points, of the first page
    double pageHeight = 0;
    std::vector<PrintedWord> words;

    // The words whose baseline box starts within a point of y, left to right, joined by blanks.
    std::string LineAt(double yMin, int page = 1) const;
};

PrintedPdf ReadPdf(const std::filesystem::path& file);

// The text ghostscript finds when it renders the PostScript file, and whether it rendered it
// without an error.
struct RenderedPostScript {
    bool rendered = false;
    std::string text;
};
RenderedPostScript RenderPostScript(const std::filesystem::path& file);

}  // namespace quorvel::testing
