/*
 * Logs the file reply's body undecoded, and adds the file name to the packed request.
 */
#include "protocol/messages/file_messages.h"

#include "framework/debug.h"

namespace Korvane {

void FileResponse::Decode(std::string_view content) { Debug::Log("[FileResponse] " + std::string(content)); }

void FileRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(KEY_FILE_NAME, TextOrNull(FileName_));
}

}  // namespace Korvane
