// Where the program's data files are: beside the program (the build tree, the Windows zip), else
// in share/heliotab beside its bin directory (an installed package: /usr/share/heliotab).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace heliotab::zones {

// The program's own file, as the system names it (not the word it was started by, which may be
// a bare name found on PATH); empty where the system does not say.
std::filesystem::path programFile();

// The folders searched, in order.
std::vector<std::string> dataDirectories();

// The path of the first data file called `name`, or empty when no folder holds it (then
// `looked` names the folders searched).
std::filesystem::path findDataFile(std::string_view name, std::string& looked);

// The bytes of the first data file called `name`, or none when no folder holds it (then
// `looked` names the folders searched, for the error).
bool readDataFile(std::string_view name, std::string& bytes, std::string& looked);

}  // namespace heliotab::zones
