/*
 * Runs shell commands through a pipe and collects their standard output. The installed-program
 * check and the PDF page count and page text are built on this.
 */
#include "support/ExternalProgram.h"

#include <cstdio>
#include <memory>

namespace testing_support {

std::string ExternalProgram::Output(const std::string& command) {
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
        return output;
    }
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
        output.append(buffer, n);
    }
    return output;
}

bool ExternalProgram::Installed(const std::string& program) {
    // command -v prints something only for a program the shell can find, so empty output means the
    // program is missing.
    return !Output("command -v " + program).empty();
}

int ExternalProgram::PdfPages(const platform::FolderItem& pdf) {
    const std::string info = Output("pdfinfo '" + pdf.NativePath() + "' 2>/dev/null");
    const size_t at = info.find("Pages:");
    // stoi skips the spaces after the label, so "Pages:    3" gives 3.
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

std::string ExternalProgram::PdfPageText(const platform::FolderItem& pdf, int page) {
    const std::string n = std::to_string(page);
    return Output("pdftotext -layout -f " + n + " -l " + n + " '" + pdf.NativePath() + "' -");
}

}  // namespace testing_support
