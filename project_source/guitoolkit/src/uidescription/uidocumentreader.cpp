/*
 * Turns the element events of the platform XML reader into a UINode tree. The first element fills
 * root itself. Each later element is appended to the element on top of the stack and then pushed
 * itself; endElement pops it again. Text is kept only inside <data> elements. Once nesting passes
 * kMaxDepth, failed is set and every later event is ignored, so read() reports false.
 */
#include "uidocumentreader.h"
#include "../platform/platformxml.h"

namespace VSTGUI
{
namespace
{

// Builds the node tree from the reader's element events; keeps only the text of <data> elements.
class NodeTreeBuilder : public IXmlContentHandler
{
  public:
    explicit NodeTreeBuilder(UINode& root) : root(root) {}

    void startElement(const std::string& name, const Attributes& attributes) override
    {
        if (failed)
            return;
        // depth is counted before the node is made, so the 201st nested level is the first one
        // refused.
        if (++depth > UIDocumentReader::kMaxDepth)
        {
            failed = true;
            return;
        }
        // The stack is empty only for the root element, which writes into the caller's root
        // instead of creating a child.
        UINode* node = &root;
        if (!stack.empty())
        {
            stack.back()->children.push_back(std::make_unique<UINode>());
            node = stack.back()->children.back().get();
        }
        node->name = name;
        for (const auto& attribute : attributes)
            node->attributes->setAttribute(attribute.first, attribute.second);
        stack.push_back(node);
    }

    void endElement() override
    {
        if (failed)
            return;
        --depth;
        if (!stack.empty())
            stack.pop_back();
    }

    void characters(const char* text, size_t length) override
    {
        if (!failed && !stack.empty() && stack.back()->name == "data")
            stack.back()->text.append(text, length);
    }

    bool failed{false};

  private:
    UINode& root;
    std::vector<UINode*> stack;
    int depth{0};
};

} // namespace

bool UIDocumentReader::read(std::string_view xml, UINode& root)
{
    NodeTreeBuilder builder(root);
    // A parse that succeeded is still refused if the builder gave up on depth.
    return platformParseXml(xml, builder) && !builder.failed;
}

} // namespace VSTGUI
