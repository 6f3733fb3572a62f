#pragma once
// A plain reading of a ui-description file for the tests: every element with its attributes,
// and the page trees with placed templates resolved, independent of the editor toolkit.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace LayoutTest
{
struct Element
{
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;
    std::vector<std::unique_ptr<Element>> children;

    const std::string* attribute(const std::string& key) const;
    std::string attributeOr(const std::string& key, const std::string& fallback = {}) const;
};

// One view as the editor would build it: position relative to its parent.
struct ResolvedView
{
    int depth; // 1 for a page's own views, 2 for the views of a placed template
    std::string className;
    int x, y, width, height;
    std::string tag;   // "control-tag", empty when none
    std::string label; // "title" of captions, "bitmap" of bitmap controls, "template" of containers
    const Element* element;
};

class LayoutModel
{
  public:
    // False (with `error` set) when the text is not well-formed XML.
    bool parse(std::string_view text, std::string& error);

    const Element* root() const { return root_.get(); }
    const Element* section(const std::string& name) const;
    const Element* templateNamed(const std::string& name) const;
    std::vector<std::string> templateNames() const;

    // The views of a template in depth-first order, templates placed by "template" expanded.
    std::vector<ResolvedView> resolve(const std::string& templateName) const;

  private:
    void resolveChildren(const Element& parent, int depth, std::vector<ResolvedView>& out) const;

    std::unique_ptr<Element> root_;
};

// "x, y" → two ints; false when malformed.
bool parsePair(const std::string& text, int& a, int& b);
} // namespace LayoutTest
