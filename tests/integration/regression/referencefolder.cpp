/*
 * Decides which entries of a reference folder a `--write-references` run may overwrite or delete,
 * and which make it refuse the folder, and it records the files a run owns. planReferenceFolder
 * reads the manifest an earlier writeReferenceManifest left in the folder, through readManifest.
 * It then sorts every other entry into replaced (named by this run), stale (named only by the
 * manifest) or foreign (anything else). refusal turns a plan's error or foreign list into one
 * message, and writeReferenceManifest records the run's names so that the next plan counts those
 * files as the tool's own.
 */
#include "referencefolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
// A manifest names plain files of the folder itself: a name that could lead anywhere else is not one
// this tool wrote.
bool plainFileName(const std::string& name)
{
    // The manifest's own name is rejected too, so a manifest can never list itself as a stale
    // reference to delete.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name != kReferenceManifest;
}

bool readManifest(const fs::path& path, std::set<std::string>& names, std::string& error)
{
    std::ifstream in(path);
    if (!in)
    {
        error = path.string() + ": cannot be read";
        return false;
    }
    std::string line;
    while (std::getline(in, line))
    {
        // Blank lines and lines starting with '#', such as the header writeReferenceManifest puts
        // first, are skipped.
        if (line.empty() || line[0] == '#')
            continue;
        // One bad line fails the whole manifest; the caller then returns the plan with error set,
        // so the folder is unusable and nothing in it counts as the tool's own.
        if (!plainFileName(line))
        {
            error = path.string() + ": \"" + line + "\" is not a file name this tool writes";
            return false;
        }
        names.insert(line);
    }
    return true;
}
} // namespace

std::string ReferenceFolderPlan::refusal(const std::string& folder) const
{
    if (!error.empty())
        return error;
    std::ostringstream text;
    text << folder << " holds " << foreign.size() << (foreign.size() == 1 ? " entry" : " entries")
         << " that output_regression did not write:";
    for (const std::string& name : foreign)
        text << " " << name;
    text << "; nothing was written. Write the references into an empty folder or one this tool wrote"
         << " (its own files are listed in " << kReferenceManifest << ").";
    return text.str();
}

ReferenceFolderPlan planReferenceFolder(const std::string& folder, const std::vector<std::string>& fileNames)
{
    ReferenceFolderPlan plan;
    std::error_code ec;
    const fs::path root(folder);
    // A folder that does not exist yet gives an empty, usable plan, because there is nothing in it
    // to refuse or remove.
    if (!fs::exists(root, ec))
        return plan;
    if (!fs::is_directory(root, ec))
    {
        plan.error = folder + " is not a folder";
        return plan;
    }
    std::set<std::string> earlier;
    const fs::path manifest = root / kReferenceManifest;
    // Without a manifest, earlier stays empty, so only files this run names count as its own and
    // nothing is stale.
    if (fs::exists(manifest, ec) && !readManifest(manifest, earlier, plan.error))
        return plan;
    const std::set<std::string> current(fileNames.begin(), fileNames.end());
    fs::directory_iterator entries(root, ec);
    if (ec)
    {
        plan.error = folder + ": cannot be read (" + ec.message() + ")";
        return plan;
    }
    for (const fs::directory_entry& entry : entries)
    {
        const std::string name = entry.path().filename().string();
        if (name == kReferenceManifest)
            continue;
        // Directories and symbolic links never count as its own, even under a name this run writes
        // or the manifest lists; is_regular_file alone would follow a link to a regular file.
        const bool regular = entry.is_regular_file(ec) && !entry.is_symlink(ec);
        // A regular file this run writes will be replaced, so it goes in neither list.
        if (regular && current.count(name) != 0)
            continue;
        if (regular && earlier.count(name) != 0)
            plan.stale.push_back(name);
        else
            plan.foreign.push_back(name);
    }
    // Sorting makes the refusal message and the stale list independent of the order the directory
    // yields its entries.
    std::sort(plan.foreign.begin(), plan.foreign.end());
    std::sort(plan.stale.begin(), plan.stale.end());
    return plan;
}

bool writeReferenceManifest(const std::string& folder, const std::vector<std::string>& fileNames,
                            std::string& error)
{
    // Sorting makes the manifest's content depend only on the set of names, and trunc drops
    // whatever an earlier run listed.
    std::vector<std::string> sorted(fileNames);
    std::sort(sorted.begin(), sorted.end());
    const fs::path path = fs::path(folder) / kReferenceManifest;
    std::ofstream out(path, std::ios::trunc);
    out << "# Written by output_regression --write-references: the reference files it owns here.\n";
    for (const std::string& name : sorted)
        out << name << "\n";
    out.close();
    // Checking the stream after close catches a failed open as well as a failed write or flush.
    if (!out)
    {
        error = path.string() + ": cannot be written";
        return false;
    }
    return true;
}
