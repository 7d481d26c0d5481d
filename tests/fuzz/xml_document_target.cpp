// XML members (the skybox description, the music list) as the archive
// parses them from memory, then walked the way the readers walk them: every
// element, attribute and text. A document that does not parse must say so
// in one error line and stay unused.
#include <tinyxml2.h>

#include <string>

#include "archive/resource_archive.h"
#include "common/log.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

std::size_t walk(const tinyxml2::XMLElement* element, int depth) {
    std::size_t seen = 0;
    for (; element != nullptr; element = element->NextSiblingElement()) {
        seen += std::string(element->Name()).size();
        for (auto* a = element->FirstAttribute(); a != nullptr; a = a->Next())
            seen += std::string(a->Name()).size() + std::string(a->Value()).size();
        if (const char* text = element->GetText()) seen += std::string(text).size();
        // The readers look at most two levels deep; the walk goes further
        // but not without bound.
        if (depth < 64) seen += walk(element->FirstChildElement(), depth + 1);
    }
    return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mossbrick::LogCapture logs;
    const std::string text(reinterpret_cast<const char*>(data), size);
    tinyxml2::XMLDocument document;
    const bool parsed = mossbrick::parseXmlDocument(text, document);
    if (parsed) {
        FUZZ_CHECK(logs.console().empty());
        walk(document.FirstChildElement(), 0);
        // The skybox reader's look-ups.
        if (auto* skybox = document.FirstChildElement("skybox")) {
            for (auto* image = skybox->FirstChildElement("image"); image != nullptr;
                 image = image->NextSiblingElement("image"))
                (void)image->Attribute("file");
        }
    } else {
        FUZZ_CHECK(logs.console().rfind("Error in : ", 0) == 0);
    }
    return 0;
}
