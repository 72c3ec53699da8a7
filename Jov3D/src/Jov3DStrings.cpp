/*
 * Supplies the program's user-visible texts, by number or by their English wording. A lookup by
 * number asks the language file set as source first and falls back on the built-in English table.
 * A lookup by wording turns the English text into its number through a reverse index, then takes
 * the same path. Texts the index doesn't know are returned unchanged by TranslateJov3DText and
 * collected in a set guarded by a mutex. The formatting functions fetch a text first and fill its
 * placeholders afterwards, so they work on the translated wording.
 */
#include <Jov3D/Jov3DStrings.h>

#include <LanguageFile/LanguageFile.h>

#include <map>
#include <mutex>
#include <unordered_map>

namespace
{
// Built on the first call and shared from then on. The values are string literals, so the pointers
// stay valid for the whole run.
const std::map<int, const char*>& Table()
{
    // The wording is also the key for lookups by English text. Changing so much as an ampersand, a
    // trailing space or a line break here means that callers passing the old wording no longer
    // find it. Entries may stand in any order because the map sorts them by number, but a number
    // must be used once: the map keeps the first entry and silently drops a later one with the
    // same number.
    static const std::map<int, const char*> table = {
        {101, "Please restart %1"},
        {103, "Choose and click one of the green crease lines to cut fold loop..."},
        {109, "Click the face that should be used as base face."},
        {114, "Failed to create any part from the given geometry."},
        {129, "\nJov3D\nJov3D\nJovalen3D (*.des3)\n.des3\nJovalen3D.Document\nJovalen3D Document"},
        {104, "Executable file %s could not be found..."},
        {130, "\nJov3D\nJov3D\nJovalen (*.des;*.dxf)\n.des;.dxf\nJovalen.Document\nJovalen Document"},
        {148, "Default file coordinates"},
        {150, "Bounding box center"},
        {152, "Bounding box lower left coordinates"},
        {158, "A composite type can not be edited"},
        {162, "File %s could not be found. Please, make sure it is available."},
        {185, "Standard"},
        {186, "Solid creation"},
        {187, "3D tools"},
        {188, "View"},
        {209, "This action will double the number of animation steps. Continue?"},
        {215, "About %s"},
        {221, "Model Explorer"},
        {223, "Help file could not be found.\n(Expected file: %s)"},
        {226, "Select first point"},
        {227, "Select second point"},
        {228, "Select circle center"},
        {229, "Define radius either by clicking point or typing 'R'"},
        {230, "Select first entity"},
        {231, "Select second entity"},
        {232, "2D view grp/layer filter "},
        {235, "Enter radius..."},
        {236, "Log console"},
        {237, "Enter chamfer value..."},
        {238, "Chamfer"},

        {240, "Failed to load file \"%s\" for the following reason:\n %s."},
        {241, "Input file %s could not be found..."},
        {242, "Converting file %s to %s"},
        {246, "Export"},
        {248, "2D tools"},
        {252, "Group %d"},
        {255, "Cut"},
        {256, "Radius"},
        {257, "Crease"},
        {260, "Select entity..."},
        {261, "Click and drag point to move "},
        {262, "Drag point"},
        {263, "Enter first point"},
        {264, "Enter second point"},
        {265, "Enter third point"},
        {266, "Enter next point"},
        {267, "Select first entity"},
        {268, "Select second entity"},

        // The editing states of the 3D windows.
        {118, "Click a face to edit its relative fold angle and set the sequence number"},
        {224, "Step #"},
        {225, "Angle"},
        {258, "Use tab key to switch dimension direction"},
        {269, "Select point on entity to move"},
        {270, "Select point on entity on which previous point ought to be moved"},
        {271, "Select this face/point from solid %s"},
        {272, "Select slave face..."},
        {273, "Select master face..."},

        // The model tree.
        {110, "Parts"},
        {116, "Delete %s"},
        {138, "By removing type %s you will also remove any dependant solid(s).\nTo delete type %s anyway, click "
              "'Yes'.\nTo cancel this operation, click 'No'."},
        {163, "Insert into assembly..."},
        {164, "Please select a child item of '%s'"},
        {165, "Edit..."},
        {166, "Edit %s"},
        {167, "Color"},
        {168, "Contrast"},
        {170, "Brightness"},
        {218, "Automatic"},
        {219, "More Colors..."},
        {244, "Shininess"},
        {189, "2D entities"},
        {190, "Show 2D entities"},
        {191, "Show assembly view"},
        {192, "Close file %s"},
        {249, "Duplicate %s..."},
        {259, "Reload 2D file"},
        {276, "Assemblies"},
        {278, "Create new assembly..."},
        {279, "Create new assembly..."},
        {280, "Remove assembly %s"},
        {347, "Hide %s"},
        {348, "Show %s"},
        {349, "Duplicate %s"},
        // The player form and its solid pages.
        {107, "Width"},
        {108, "Height"},
        {112, "Depth"},
        {140, "General properties"},
        {142, "Displacements"},
        {146, "Edit solid %s ..."},
        {160, "All"},
        {274, "Attach..."},
        {275, "Remove link..."},

        // The export, export-by-group, material export and upload dialogs.
        {180, "File %s already exist. Overwrite?"},
        {181, "Cannot delete file %s. Please make sure it is not opened by another application."},
        {182, "Directory %s does not exist."},
        {183, "Failed to generate file %s."},
        {216, "Jovalen (*.des)|*.des|Autodesk (*.dxf)|*.dxf|All files (*.*)|*.*|"},
        {217, "des"},
        {250, "Note: Once you have clicked OK, the file manager will show and you will be able to modify "
              "material/texture file (%s) before executing batch command file (%s). "},
        {57344, "Jovalen3D"},
        {58120, "There is no solid available to compute intersection with."},
        {57345, "Ready"},

        // The menu of the visual styles.
        {415, "Application &look"},
        {416, "Windows classic"},
        {417, "Fusion"},
        {418, "Fusion, dark"},

        // The dialogs' captions, labels and messages, and the framework's standard buttons: the texts
        // that TranslateJov3DText finds by their English form.
        {2000, "File does not exist."},
        {2001, "Failed to save \"%s\" : "},
        {2002, "Intersection with foldable solid"},
        {2003, "Foldable solids"},
        {2004, "Imported solids"},
        {2005, "Group of generated entities (intersections):"},
        {2006, "Intersection with a plane"},
        {2007, "Position of plane (Translation of origin)"},
        {2008, "Rotation around each axes"},
        {2009, "&Apply"},
        {2010, "Split solid..."},
        {2011, "Solid to split"},
        {2012, "Adjust position in local landmark..."},
        {2013, "Rotation"},
        {2014, "Translation"},
        {2015, "Close"},
        {2016, "Store point of view"},
        {2017, "Quaternion"},
        {2018, "(Current quaternion)"},
        {2019, "Current width"},
        {2020, "Rotate assembly referential around axis"},
        {2021, "Rotate reference 90° around axis:"},
        {2022, "Display decimals"},
        {2023, "Show only at step"},
        {2024, "Edit dimension..."},
        {2025, "Name"},
        {2026, "The design could not be written to %s."},
        {2027, "The picture %s could not be loaded."},
        {2028, "Definition by FACE"},
        {2029, "Selected face (%d):"},
        {2030, "Invert fold direction"},
        {2031, "Default angle"},
        {2032, "No face selected! Double-click a face."},
        {2033, "Selected face (%1) step/angle pairs"},
        {2034, "Definition by STEP"},
        {2035, "Selected face angle"},
        {2036, "Lock this step"},
        {2037, "&Insert step"},
        {2038, "&Remove step"},
        {2039, "Step"},
        {2040, "out of"},
        {2041, "Selected (%1) face angle"},
        {2042, "Thickness"},
        {2043, "Fold position"},
        {2044, "Previous step"},
        {2045, "Next step"},
        {2046, "Exterior material"},
        {2047, "Interior material"},
        {2048, "(Type)"},
        {2049, "Insert step"},
        {2050, "Delete step"},
        {2051, "Auto reverse"},
        {2052, "Steps"},
        {2053, "Current step"},
        {2054, "Save changes to %s?"},
        {2055, "Texture"},
        {2056, "Fill"},
        {2057, "Repeat"},
        {2058, "&Add..."},
        {2059, "Insert image options..."},
        {2060, "Inv. X"},
        {2061, "Inv. Y"},
        {2062, "Texture size (pixels)"},
        {2063, "Texture dim."},
        {2064, "Remove"},
        {2065, "To back"},
        {2066, "To front"},
        {2067, "Autofit"},
        {2068, "Material edge"},
        {2069, "None"},
        {2070, "Change..."},
        {2071, "Flute direction"},
        {2072, "Materials"},
        {2073, "Use textures"},
        {2074, "Invert texture X"},
        {2075, "Invert texture Y"},
        {2076, "Load image..."},
        {2077, "Material %1"},
        {2078, "Referential"},
        {2079, "Initialize"},
        {2080, "Back to identity"},
        {2081, "Translate"},
        {2082, "Initialize coordinates with"},
        {2083, "Rotate"},
        {2084, "By angle:"},
        {2085, "Around :"},
        {2086, "Dimensions"},
        {2087, "Leading dimension"},
        {2088, "X (length)"},
        {2089, "Y (width)"},
        {2090, "Z (height)"},
        {2091, "Angle of revolution"},
        {2092, "Number of steps"},
        {2093, "Axis"},
        {2094, "X= or Y="},
        {2095, "Inverse normals"},
        {2096, "Material"},
        {2097, "Close extremities"},
        {2098, "Length of extrusion"},
        {2099, "Base type name"},
        {2100, "Number in direction"},
        {2101, "Space between centers"},
        {2102, "offset"},
        {2103, "Use fixed fold percentage"},
        {2104, "Width\t:\nHeight\t:\nDepth\t:"},
        {2105, "Folded (%)"},
        {2106, "(Quaternion)"},
        {2107, "Coordinates"},
        {2108, "Hidden"},
        {2109, "Shown"},
        {2110, "Transparent (pdf only)"},
        {2111, "Folding"},
        {2112, "C&opy"},
        {2113, "Copy position at step "},
        {2114, "in step"},
        {2115, "Converting file..."},
        {2116, "Copy entities from opened files"},
        {2117, "Groups"},
        {2118, "Named entities"},
        {2119, "Freezed at step"},
        {2120, "Delete intermediate files"},
        {2121, "&Generate"},
        {2122, "&Close"},
        {2123, "Define export file..."},
        {2124, "Export type"},
        {2125, "Exported file path"},
        {2126, "Export output"},
        {2127, "Done: %1 was written."},
        {2128, "The export failed: see the messages above."},
        {2129, "Open generated file"},
        {2130, "Export by group"},
        {2131, "&Groups"},
        {2132, "&File"},
        {2133, "Add task to generate PDF 3D file"},
        {2134, "Add task to generate COLLADA file"},
        {2135, "Export materials and generate job file for texture/material replacement."},
        {2136, "File &path"},
        {2137, "No page layout is defined for PDF 3D files."},
        {2138, "Default time"},
        {2139, "Duration"},
        {2140, "Top"},
        {2141, "Bottom"},
        {2142, "Texture dimension"},
        {2143, "Lighting scheme"},
        {2144, "Near / Far"},
        {2145, "Camera"},
        {2146, "Distance"},
        {2147, "Rotation center"},
        {2148, "Texture export"},
        {2149, "Size"},
        {2150, "Quality"},
        {2151, "Format"},
        {2152, "File format"},
        {2153, "Insert image..."},
        {2154, "Group"},
        {2155, "Load 3D shape..."},
        {2156, "Asset file"},
        {2157, "3D CAD file"},
        {2158, "File type"},
        {2159, "&Name"},
        {2160, "Deflexion coefficient (*)"},
        {2161, "* -> The deflexion coefficient is used for meshing CAD surfaces (e.g. NURBS).\nIt should remain "
               "between 0.0001 and 0.1 and you ought to know that the smaller it is, the finer and the heavier the "
               "generated mesh will be."},
        {2162, "Please enter a number between 0.0001 and 0.1."},
        {2163, "Upload"},
        {2164, "Upload done."},
        {2165, "Upload failed."},
        {2166, "Upload on Augment..."},
        {2167, "User ID"},
        {2168, "Password"},
        {2169, "Title (*)"},
        {2170, "Description"},
        {2171, "Keywords"},
        {2172, "Web link"},
        {2173, "Open model web page on Augment web site"},
        {2174, "(*) = compulsory field"},
        {2175, "Upload on Sketchfab"},
        {2176, "API Token"},
        {2177, "Open model web page on Sketchfab web site"},
        {2178, "Upload to Klee3D..."},
        {2179, "About..."},
        {2180, "Jovalen3D Version"},
        {2181, "Contact:"},
        {2182, "Show text labels on the buttons"},
        {2183, "Customize"},
        {2184, "Id"},
        {2185, "Command"},
        {2186, "Keys"},
        {2187, "&Assign"},
        {2188, "&Remove"},
        {2189, "New key:"},
        {2190, "Keyboard"},
        {2191, "&New toolbar"},
        {2192, "Add to &toolbar"},
        {2193, "&Reset"},
        {2194, "Reset &all"},
        {2195, "Toolbars"},
        {2196, "Languages..."},
        {2197, "Select a language:"},
        {2198, "Settings"},
        {2199, "The printer could not be started."},
        {2200, "Custom %1"},
        {2201, "The image could not be written to %s."},
        {2202, "Define point"},
        {2203, "Use relative coordinates"},
        {2204, "Define value"},
        {2205, "Value"},
        {2206, "Create a new extruded shape"},
        {2207, "Generated type name"},
        {2208, "Extrusion length"},
        {2209, "Create new group..."},
        {2210, "Create new layer..."},
        {2211, "Edit arc..."},
        {2212, "Center x"},
        {2213, "Center y"},
        {2214, "Start angle"},
        {2215, "End angle"},
        {2216, "Layers"},
        {2217, "Pen"},
        {2218, "Edit segment..."},
        {2219, "Source x"},
        {2220, "Source y"},
        {2221, "Target x"},
        {2222, "Target y"},
        {2223, "Edit solid quaternion..."},
        {2224, "Launch windows media player after generating movie file"},
        {2225, "Use actual window size"},
        {2226, "Generate movie file..."},
        {2227, "File"},
        {2228, "Duration (s)"},
        {2229, "Frame rate"},
        {2230, "Select a group:"},
        {2231, "Select image from library..."},
        {2232, "Open folder"},
        {2233, "Double-click an image to add it as a texture item."},
        {2234, "Folder %s does not exist."},
        {2235, "Select image already loaded..."},
        {2236, "Select line projection algorithm"},
        {2237, "Draw all edges"},
        {2238, "Remove hidden lines"},
        {2239, "Show full triangles"},
        {2240, "Show hidden lines"},
        {2241, "Create a new foldable solid"},
        {2242, "Part name"},
        {2243, "Use bounding box center as local referential origin"},
        {2244, "Select group and layer..."},
        {2245, "Layer"},
        {2246, "Select an asset file..."},
        {2247, "Play"},
        {2248, "Play backwards"},
        {2249, "Pause"},
        {2250, "Time"},
        {2251, "Type"},
        {2252, "Line"},
        {2253, "Function"},
        {2254, "Message"},
        {2255, "Background"},
        {2256, "Use a united color"},
        {2257, "United color"},
        {2258, "Use gradient"},
        {2259, "Use a texture"},
        {2260, "Foldable::Topology building"},
        {2261, "Tolerance distance"},
        {2262, "Tolerance angle"},
        {2263, "Foldable::Default properties"},
        {2264, "Default fold angle"},
        {2265, "Default materials::Foldable::Texture"},
        {2266, "Texture size"},
        {2267, "Texture library"},
        {2268, "3D display"},
        {2269, "Allow hardware accelerated rendering"},
        {2270, "Enable antialiasing"},
        {2271, "Some settings may not be available with your hardware. Close and reopen the views for changes to take "
               "effect."},
        {2272, "2D::Picking"},
        {2273, "Picking width (pixels)"},
        {2274, "2D::DXF import"},
        {2275, "Use the layer attribute"},
        {2276, "Ignored"},
        {2277, "Interpreted as cut lines"},
        {2278, "Interpreted as crease lines"},
        {2279, "Layer names for cut lines"},
        {2280, "Layer names for crease lines"},
        {2281, "All other layers"},
        {2282, "Use the colour attribute"},
        {2283, "Color integers for cut lines"},
        {2284, "Color integers for crease lines"},
        {2285, "(* Use semi-column separators)"},
        {2286, "2D::Export pathes"},
        {2287, "JovGEOM path"},
        {2288, "Unknown file format."},
        {2289, "Failed to open document."},
        {2290, "No page layout is defined for the PDF 3D file: the generation job makes no PDF."},
        {2291, "Show dimension value only"},
        {2292, "Show name only"},
        {2293, "Show dimension and name"},
        {2294, "Insert already loaded image..."},
        {2295, "Insert from library..."},
        {2296, "Insert from file..."},
        {2297, "Upper-Left"},
        {2298, "Upper-Right"},
        {2299, "Lower-Left"},
        {2300, "Lower-Right"},
        {2301, "Default materials::Foldable::Exterior"},
        {2302, "Default materials::Foldable::Interior"},
        {2303, "Default materials::Foldable::Edge"},
        {2304, "Default materials::Revolution"},
        {2305, "Default materials::Extrusion"},
        {2306, "Default materials::Tessellated"},
        {2307, "Near/Far plane"},
        {2308, "For Cinema4D"},
        {2309, "Open generated collada file in the web browser"},
        {2310, "OK"},
        {2311, "Cancel"},
        {2312, "&Yes"},
        {2313, "&No"},
        {2314, "Apply"},
        {2315, "Save"},
        {2316, "&Save"},
        {2317, "Discard"},
        {2318, "Reset"},
        {2319, "Help"},
        {2320, "Yes to &All"},
        {2321, "N&o to All"},
        {2322, "Abort"},
        {2323, "Retry"},
        {2324, "Ignore"},
        {2325, "Default folding angle"},
        {2326, "Sending to clipboard"},
        {2327, "\nin the next %lu sec !"},
        {2328, "Sending to clipboard..."},
        {2329, "Manage your API token in the settings of your account on the service's web site."},
        {2330, "Export bitmap"},
        {2331, "Warning: %1"},
        // The import dialog's reason beside OK, and the import's unread textures.
        {2332, "Choose the file to import."},
        {2333, "There is no file %s."},
        {2334, "Give the new solid a name."},
        {2335, "The design already has a shape named \"%s\"."},
        {2336, "These textures of %s could not be read; the solid is imported without them:"},
        {2337, "the picture could not be read"},
        // The About box's build date and the maker's lines.
        {2350, "Built %s"},
        {2351, "Packaging design software"},
        {2352, "Support: through your reseller"},
    };
    return table;
}

// The number of each English text; a text listed twice keeps its lowest number.
const std::unordered_map<std::string, int>& NumberOfText()
{
    // The lambda runs once, on the first call, and the language rules make that initialization
    // thread-safe. The index holds only English wording and numbers, so it stays valid when
    // another language file is set.
    static const std::unordered_map<std::string, int> numbers = [] {
        // Keys are std::string rather than const char*, so texts are compared by content and not
        // by address.
        std::unordered_map<std::string, int> made;
        // The map is walked in ascending order and emplace leaves an existing key alone, which is
        // what makes the lowest number win. "Create new assembly..." stands under 278 and 279: 278
        // goes in first and the attempt with 279 changes nothing, so a search by that text uses
        // the translation of 278.
        for (const auto& [number, text] : Table())
            made.emplace(text, number);
        return made;
    }();
    return numbers;
}

// Guards the set returned by Missing(). Each access to that set has to hold this lock, since a
// translation that finds nothing writes to it.
std::mutex& MissingLock()
{
    static std::mutex lock;
    return lock;
}

// English texts that were asked for but aren't in the table. It is a set, so a text requested
// repeatedly is kept once, and nothing here removes entries.
std::set<std::string>& Missing()
{
    static std::set<std::string> missing;
    return missing;
}

// Returns a reference to the pointer itself, so that the setter can replace it. Null means that no
// language file is in use and the built-in English texts are served.
const LanguageFile*& Source()
{
    // The const applies to the language file, not to the pointer, which may be redirected at any
    // time.
    static const LanguageFile* source = nullptr;
    return source;
}
} // namespace

// Only the address is kept, so the caller still owns the language file and must keep it alive
// until another source or null is set. Lookups made after this call use the new source, while
// strings already handed out are copies and keep their old wording.
void SetJov3DStringSource(const LanguageFile* texts) { Source() = texts; }

// Gives back the pointer last set, or null if there is none. No ownership passes to the caller.
const LanguageFile* GetJov3DStringSource() { return Source(); }

// The common path for all lookups by number. An empty optional means that neither the language
// file nor the table has the number, which is different from a text that exists but is empty.
std::optional<std::string> LoadJov3DString(int number)
{
    // The language file comes first, so it can override a built-in text and can also supply
    // numbers the table lacks. The test is on the returned pointer and not on the content: an
    // empty text found there is returned as it is.
    if (const LanguageFile* source = Source())
        if (const std::string* text = source->Find(number))
            return *text;
    // Reached when there is no source or when it lacks this number, so a partly translated
    // language file shows English for the rest.
    const auto found = Table().find(number);
    if (found == Table().end())
        return std::nullopt;
    return std::string(found->second);
}

// Fills the first %s of a numbered text. With 116, "Delete %s", and the insert "Box", the built-in
// text becomes "Delete Box". Other marks such as %1 or %d are left for the caller to fill.
std::string FormatJov3DString(int number, const std::string& insert)
{
    // An unknown number becomes an empty string. No placeholder is found in it, so the result is
    // empty and the insert is dropped.
    std::string text = LoadJov3DString(number).value_or(std::string());
    // A text without %s, which a translation may be, is returned unchanged. The 2 is the length of
    // "%s". The insert is put in literally and not searched again, so a %s inside it survives.
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, insert);
    return text;
}

// Builds the message from text 240, whose first %s takes the path and whose second takes the
// reason. A translation must keep that order, because the placeholders are filled by position.
std::string FormatLoadFailedText(const std::string& path, const std::string& reason)
{
    std::string text = LoadJov3DString(240).value_or(std::string());
    // The second placeholder is looked for only if the first was found, since its search starts
    // from the first one's position.
    if (const std::size_t first = text.find("%s"); first != std::string::npos)
    {
        text.replace(first, 2, path);
        // The search resumes behind the inserted path, so a path containing %s can't take the
        // reason. In the English text the first mark is at 21: with the path "a%s.des", 7
        // characters long, the search starts at 28 and finds the template's own second mark.
        if (const std::size_t second = text.find("%s", first + path.size()); second != std::string::npos)
            text.replace(second, 2, reason);
    }
    return text;
}

// Goes from English text to number to current wording. An empty optional means the table doesn't
// list the text, and unlike TranslateJov3DText this function doesn't record the miss, so it suits
// callers that only want to test a text.
std::optional<std::string> FindJov3DText(const std::string& english)
{
    // The match is exact, including case, spaces and ampersands: "Close" is 2015 while "&Close" is
    // 2122, and each can have its own translation.
    const auto found = NumberOfText().find(english);
    if (found == NumberOfText().end())
        return std::nullopt;
    // The number came from the table, so the lookup has at least the built-in text to return. A
    // text without a translation therefore comes back in English and still counts as found.
    return LoadJov3DString(found->second).value_or(english);
}

// Always gives the caller something to show: the current wording if the table lists the text,
// otherwise the text itself.
std::string TranslateJov3DText(const std::string& english)
{
    if (std::optional<std::string> text = FindJov3DText(english))
        return *text;
    // The lock is taken only on a miss, so texts that are found don't wait for it. It is held
    // until the function returns.
    const std::lock_guard<std::mutex> hold(MissingLock());
    // Only texts absent from the table get here. One that is listed but untranslated in the
    // language file isn't recorded.
    Missing().insert(english);
    return english;
}

// The counterpart of FormatJov3DString for callers that hold the English text. They pass it with
// its %s still in place, for example "Save changes to %s?", because a text already filled in
// wouldn't match the table.
std::string FormatJov3DText(const std::string& english, const std::string& insert)
{
    // An unlisted text comes back as passed and is noted as missing, and its placeholder is still
    // filled below.
    std::string text = TranslateJov3DText(english);
    // The mark is searched in the translated text, so a translation may place it elsewhere in the
    // sentence. Only the first one is replaced.
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, insert);
    return text;
}

// Returns a snapshot, so the caller can go through it without the lock while other threads add
// texts.
std::set<std::string> MissingJov3DTexts()
{
    const std::lock_guard<std::mutex> hold(MissingLock());
    // The copy is made before the lock is released. Handing out a reference instead would let the
    // set be read while another thread inserts into it.
    return Missing();
}

// Lists the numbers of the built-in table only. Numbers found solely in the language file aren't
// included, although LoadJov3DString would return their texts.
std::set<int> Jov3DStringNumbers()
{
    std::set<int> numbers;
    for (const auto& [number, text] : Table())
        numbers.insert(number);
    return numbers;
}
