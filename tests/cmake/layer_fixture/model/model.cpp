// Only configured: a layer of plain C++, held off widgets as the document is.
int fixtureModelStories()
{
    return 1;
}
