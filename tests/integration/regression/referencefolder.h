#pragma once
// What `output_regression --write-references DIR` may touch in DIR: the reference files it writes
// (one per case, by name) and those an earlier run wrote, which its manifest in DIR lists. Anything
// else belongs to someone else: such a folder is refused before anything is written, and nothing
// but the tool's own stale references is ever removed.

#include <string>
#include <vector>

inline constexpr const char* kReferenceManifest = "references.manifest";

struct ReferenceFolderPlan
{
    std::string error;                // the folder cannot be used at all (not a folder, a bad manifest)
    std::vector<std::string> foreign; // entries the tool did not write: the folder is refused
    std::vector<std::string> stale;   // its own references of cases gone since: removed after writing
    bool usable() const { return error.empty() && foreign.empty(); }
    // The reason for a refusal, naming the entries (sorted).
    std::string refusal(const std::string& folder) const;
};

// Reads `folder` (which need not exist yet) for a run that writes `fileNames`.
ReferenceFolderPlan planReferenceFolder(const std::string& folder, const std::vector<std::string>& fileNames);
// Lists `fileNames` as this tool's own in `folder`; false with a reason when it cannot.
bool writeReferenceManifest(const std::string& folder, const std::vector<std::string>& fileNames,
                            std::string& error);
