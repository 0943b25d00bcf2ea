// Checks that the program's libraries lean only downward (see LayerCheck) and prints the
// libraries layer by layer. Arguments: the source tree, its layer list (src/layers.txt) and the
// build's link graph, which the configure step writes. Exits with 1, listing the faults, when a
// layer is broken.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "LayerCheck.h"

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What an #include line includes, with its brackets or quotes; "" for any other line.
std::string IncludeOf(const std::string& line) {
    const auto skipBlanks = [&line](size_t at) { return line.find_first_not_of(" \t", at); };
    size_t at = skipBlanks(0);
    if (at == std::string::npos || line[at] != '#') {
        return {};
    }
    at = skipBlanks(at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) {
        return {};
    }
    at = skipBlanks(at + 7);
    if (at == std::string::npos || (line[at] != '<' && line[at] != '"')) {
        return {};
    }
    const size_t end = line.find(line[at] == '<' ? '>' : '"', at + 1);
    return end == std::string::npos ? std::string() : line.substr(at, end - at + 1);
}

std::vector<layer_check::LayerCheck::SourceFile> SourceFiles(const std::filesystem::path& root) {
    std::vector<layer_check::LayerCheck::SourceFile> files;
    for (const char* top : {"src", "tests", "fuzz"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
                continue;
            }
            layer_check::LayerCheck::SourceFile file;
            file.Path = entry.path().lexically_relative(root).generic_string();
            std::istringstream lines(Read(entry.path()));
            for (std::string line; std::getline(lines, line);) {
                if (std::string include = IncludeOf(line); !include.empty()) {
                    file.Includes.push_back(std::move(include));
                }
            }
            files.push_back(std::move(file));
        }
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: layer_check <source tree> <layer list> <link graph>\n";
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    const layer_check::LayerList layers(Read(argv[2]));
    const layer_check::LinkGraph graph(Read(argv[3]));
    const layer_check::LayerCheck check(layers, graph);
    const std::vector<std::string> faults = check.Faults(SourceFiles(root));
    for (const std::string& fault : faults) {
        std::cout << fault << "\n";
    }
    if (!faults.empty()) {
        std::cout << faults.size() << " faults: the layers of src/layers.txt do not hold\n";
        return 1;
    }
    std::cout << check.Summary() << "No link cycle, no upward link or include, no Qt outside "
              << "src/platform/.\n";
    return 0;
}
