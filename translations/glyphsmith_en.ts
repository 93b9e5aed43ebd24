<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>QObject</name>
    <message>
        <source>Colorize</source>
        <translation>Colorize</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Brightness and Contrast</source>
        <translation>Brightness and Contrast</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>min </source>
        <translation>min </translation>
    </message>
    <message>
        <source>max</source>
        <translation>max</translation>
    </message>
    <message>
        <source>CrystalOption</source>
        <translation>Crystal Options</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>Camber:</source>
        <translation>Camber:</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>%1: no image</source>
        <translation>%1: no image</translation>
    </message>
    <message>
        <source>%1: image %2</source>
        <translation>%1: image %2</translation>
    </message>
    <message>
        <source> (%1 x %2 %3)</source>
        <translation> (%1 x %2 %3)</translation>
    </message>
    <message>
        <source>enlarged</source>
        <translation>enlarged</translation>
    </message>
    <message>
        <source>reduced</source>
        <translation>reduced</translation>
    </message>
</context>
<context>
    <name>gs</name>
    <message>
        <source>glyphsmith: cannot start the window %1: %2</source>
        <translation>glyphsmith: cannot start the window %1: %2</translation>
    </message>
    <message>
        <source>Cannot save an icon of more than 65535 images</source>
        <translation>Cannot save an icon of more than 65535 images</translation>
    </message>
    <message>
        <source>Cannot compress the %1 x %2 image</source>
        <translation>Cannot compress the %1 x %2 image</translation>
    </message>
    <message>
        <source>Cannot save an icon file larger than 4 GiB</source>
        <translation>Cannot save an icon file larger than 4 GiB</translation>
    </message>
    <message>
        <source>CreateBlankICONRESOURCE error!</source>
        <translation>Cannot create a blank icon.</translation>
    </message>
    <message>
        <source>realloc memory error! maybi is not enough.</source>
        <translation>Not enough memory for the image.</translation>
    </message>
    <message>
        <source>文件建立时出错!</source>
        <translation>Cannot create the file.</translation>
    </message>
    <message>
        <source>写图标文件头时出错!</source>
        <translation>Cannot write the icon file&apos;s header.</translation>
    </message>
    <message>
        <source>图标文件打开时出错!</source>
        <translation>Cannot open the icon file.</translation>
    </message>
    <message>
        <source>图标分配内存时出错!</source>
        <translation>Not enough memory for the icon.</translation>
    </message>
    <message>
        <source>读图标文件头时出错!</source>
        <translation>Cannot read the icon file&apos;s header: the file is not an icon or is damaged.</translation>
    </message>
    <message>
        <source>图标内存重新分配出错!</source>
        <translation>Not enough memory to enlarge the icon.</translation>
    </message>
    <message>
        <source>图标文件内存重新分配出错!</source>
        <translation>Not enough memory to enlarge the icon file&apos;s directory.</translation>
    </message>
    <message>
        <source>读图标文件时出错!</source>
        <translation>Cannot read the icon file: its directory is cut short.</translation>
    </message>
    <message>
        <source>图标内容定位时出错!</source>
        <translation>Cannot find an image of the icon file: it lies beyond the end of the file.</translation>
    </message>
    <message>
        <source>读图标内容出错!</source>
        <translation>Cannot read an image of the icon file: it is cut short or damaged.</translation>
    </message>
    <message>
        <source>Glyphsmith</source>
        <translation>Glyphsmith</translation>
    </message>
    <message>
        <source>Input files</source>
        <translation>Input files</translation>
    </message>
    <message>
        <source>Destination Icon Option</source>
        <translation>Destination Icon Option</translation>
    </message>
    <message>
        <source>Destination Image Option</source>
        <translation>Destination Image Option</translation>
    </message>
    <message>
        <source>Output Path</source>
        <translation>Output Path</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>...has been finished!</source>
        <translation>Finished.</translation>
    </message>
    <message>
        <source>Select Destination Path:</source>
        <translation>Select Destination Folder</translation>
    </message>
    <message>
        <source>Please enter an integer between 1 and 128.</source>
        <translation>Please enter an integer between 1 and 128.</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Please enter an integer.</translation>
    </message>
    <message>
        <source>Windows icon(*.ico)|*.ico|All Files (*.*)|*.*|</source>
        <translation>Windows icon (*.ico)|*.ico|All Files (*.*)|*.*|</translation>
    </message>
    <message>
        <source>All support formats|*.jpg;*.jpeg;*.gif;*.png;*.bmp;*.pcx;*.tif;*.tiff;*.tga;*.webp;*.svg;*.svgz|JPEG Files (*.jpg,*.jpeg)|*.jpg;*.jpeg|Gif Files (*.gif)|*.gif|Bmp Files (*.bmp)|*.bmp|Png File (*.png)|*.png|Tif Files (*.tif,*.tiff)|*.tif;*.tiff|Tga Files (*.tga)|*.tga|Pcx Files (*.pcx)|*.pcx|All Files (*.*)|*.*|</source>
        <translation>All support formats|*.jpg;*.jpeg;*.gif;*.png;*.bmp;*.pcx;*.tif;*.tiff;*.tga;*.webp;*.svg;*.svgz|JPEG Files (*.jpg,*.jpeg)|*.jpg;*.jpeg|Gif Files (*.gif)|*.gif|Bmp Files (*.bmp)|*.bmp|Png File (*.png)|*.png|Tif Files (*.tif,*.tiff)|*.tif;*.tiff|Tga Files (*.tga)|*.tga|Pcx Files (*.pcx)|*.pcx|All Files (*.*)|*.*|</translation>
    </message>
</context>
<context>
    <name>gs::app::ColourBarWidget</name>
    <message>
        <source>Background color</source>
        <translation>Background color</translation>
    </message>
    <message>
        <source>Swap foreground and background colors</source>
        <translation>Swap foreground and background colors</translation>
    </message>
    <message>
        <source>Default colors: black and no color</source>
        <translation>Default colors: black and no color</translation>
    </message>
    <message>
        <source>The color transparent pixels are shown on</source>
        <translation>The color transparent pixels are shown on</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Line width</translation>
    </message>
    <message>
        <source>Line style</source>
        <translation>Line style</translation>
    </message>
    <message>
        <source>Brush</source>
        <translation>Brush</translation>
    </message>
    <message>
        <source>Spray</source>
        <translation>Spray</translation>
    </message>
</context>
<context>
    <name>gs::app::ColourSwatchesWidget</name>
    <message>
        <source>Foreground and background color: click to edit one with the sliders, right click or double click to choose it</source>
        <translation>Foreground and background color: click to edit one with the sliders, right click or double click to choose it</translation>
    </message>
</context>
<context>
    <name>gs::app::DrawEffectPanelWidget</name>
    <message>
        <source>Gradient, left to right</source>
        <translation>Gradient, left to right</translation>
    </message>
    <message>
        <source>Gradient, top left to bottom right</source>
        <translation>Gradient, top left to bottom right</translation>
    </message>
    <message>
        <source>Gradient, top to bottom</source>
        <translation>Gradient, top to bottom</translation>
    </message>
    <message>
        <source>Gradient, top right to bottom left</source>
        <translation>Gradient, top right to bottom left</translation>
    </message>
    <message>
        <source>Mirrored gradient, vertical middle line</source>
        <translation>Mirrored gradient, vertical middle line</translation>
    </message>
    <message>
        <source>Mirrored gradient, falling diagonal</source>
        <translation>Mirrored gradient, falling diagonal</translation>
    </message>
    <message>
        <source>Mirrored gradient, horizontal middle line</source>
        <translation>Mirrored gradient, horizontal middle line</translation>
    </message>
    <message>
        <source>Mirrored gradient, rising diagonal</source>
        <translation>Mirrored gradient, rising diagonal</translation>
    </message>
    <message>
        <source>Light spot, top left</source>
        <translation>Light spot, top left</translation>
    </message>
    <message>
        <source>Light spot, bottom right</source>
        <translation>Light spot, bottom right</translation>
    </message>
    <message>
        <source>Pyramid</source>
        <translation>Pyramid</translation>
    </message>
    <message>
        <source>Circular fan</source>
        <translation>Circular fan</translation>
    </message>
    <message>
        <source>Antialias</source>
        <translation>Antialias</translation>
    </message>
    <message>
        <source>Anti-alias</source>
        <translation>Anti-alias</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Smooth</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Blur</translation>
    </message>
</context>
<context>
    <name>gs::app::FinishPage</name>
    <message>
        <source>Sourec files:</source>
        <translation>Source files:</translation>
    </message>
    <message>
        <source>Processed files:</source>
        <translation>Processed files:</translation>
    </message>
    <message>
        <source>Saved files:</source>
        <translation>Saved files:</translation>
    </message>
</context>
<context>
    <name>gs::app::IconCheckDialog</name>
    <message>
        <source>Check Icon</source>
        <translation>Check Icon</translation>
    </message>
    <message>
        <source>No errors or warnings.</source>
        <translation>No errors or warnings.</translation>
    </message>
    <message>
        <source>%1 errors, %2 warnings.</source>
        <translation>%1 errors, %2 warnings.</translation>
    </message>
    <message>
        <source>Severity</source>
        <translation>Severity</translation>
    </message>
    <message>
        <source>Finding</source>
        <translation>Finding</translation>
    </message>
    <message>
        <source>Breaks</source>
        <translation>Breaks</translation>
    </message>
    <message>
        <source>Repair...</source>
        <translation>Repair...</translation>
    </message>
    <message>
        <source>Write a mended copy: the images keep every pixel</source>
        <translation>Write a mended copy: the images keep every pixel</translation>
    </message>
</context>
<context>
    <name>gs::app::IconGroupChooser</name>
    <message>
        <source>Icons in %1</source>
        <translation>Icons in %1</translation>
    </message>
    <message>
        <source>%1 holds %2 icons. Check the ones to open, each in a tab of its own:</source>
        <translation>%1 holds %2 icons. Check the ones to open, each in a tab of its own:</translation>
    </message>
    <message>
        <source>Icon %1</source>
        <translation>Icon %1</translation>
    </message>
</context>
<context>
    <name>gs::app::IconOptionsPage</name>
    <message>
        <source>16x16</source>
        <translation>16x16</translation>
    </message>
    <message>
        <source>24x24</source>
        <translation>24x24</translation>
    </message>
    <message>
        <source>32x32</source>
        <translation>32x32</translation>
    </message>
    <message>
        <source>48x48</source>
        <translation>48x48</translation>
    </message>
    <message>
        <source>64x64</source>
        <translation>64x64</translation>
    </message>
    <message>
        <source>72x72</source>
        <translation>72x72</translation>
    </message>
    <message>
        <source>96x96</source>
        <translation>96x96</translation>
    </message>
    <message>
        <source>128x128</source>
        <translation>128x128</translation>
    </message>
    <message>
        <source>Custom size</source>
        <translation>Custom size</translation>
    </message>
    <message>
        <source>As is</source>
        <translation>As is</translation>
    </message>
    <message>
        <source>Windows XP Colors with Alpha Channel(16.8M 32bits)</source>
        <translation>Windows XP Colors with Alpha Channel (16.8M, 32 bits)</translation>
    </message>
    <message>
        <source>256 Indexed Colors(8bits)</source>
        <translation>256 Indexed Colors (8 bits)</translation>
    </message>
    <message>
        <source>16 Indexed Colors(4bits)</source>
        <translation>16 Indexed Colors (4 bits)</translation>
    </message>
    <message>
        <source>True Colors 16.8M(24bits)</source>
        <translation>True Colors 16.8M (24 bits)</translation>
    </message>
    <message>
        <source>Monochrome(1bits)</source>
        <translation>Monochrome (1 bit)</translation>
    </message>
    <message>
        <source>Icon size</source>
        <translation>Icon size</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>Stretch to fit</source>
        <translation>Stretch to fit</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Colors</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparency</translation>
    </message>
    <message>
        <source>Change specify color to Transparent</source>
        <translation>Make this color transparent</translation>
    </message>
    <message>
        <source>Fill to Transparent</source>
        <translation>Fill to Transparent</translation>
    </message>
    <message>
        <source>Left top</source>
        <translation>Left top</translation>
    </message>
    <message>
        <source>Left bottom</source>
        <translation>Left bottom</translation>
    </message>
    <message>
        <source>Right top</source>
        <translation>Right top</translation>
    </message>
    <message>
        <source>Right bottom</source>
        <translation>Right bottom</translation>
    </message>
</context>
<context>
    <name>gs::app::IconSizeDialog</name>
    <message>
        <source>Square</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>Icon Size</source>
        <translation>Icon Size</translation>
    </message>
    <message>
        <source>width:</source>
        <translation>width:</translation>
    </message>
    <message>
        <source>height:</source>
        <translation>height:</translation>
    </message>
</context>
<context>
    <name>gs::app::ImageOptionsPage</name>
    <message>
        <source>Formats</source>
        <translation>Formats</translation>
    </message>
    <message>
        <source>Output every image in an icon.</source>
        <translation>Output every image in an icon.</translation>
    </message>
    <message>
        <source>Keep transparency in PNG, TIF and TGA</source>
        <translation>Keep transparency in PNG, TIF and TGA</translation>
    </message>
    <message>
        <source>Backgroud color (default color : white)</source>
        <translation>Background color (default: white)</translation>
    </message>
</context>
<context>
    <name>gs::app::InputFilesPage</name>
    <message>
        <source>&amp;Add files</source>
        <translation>&amp;Add files</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>C&amp;lear</translation>
    </message>
</context>
<context>
    <name>gs::app::MainWindow</name>
    <message>
        <source>Toolbar</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>File Tabs</source>
        <translation>File Tabs</translation>
    </message>
    <message>
        <source>Tool Box</source>
        <translation>Tool Box</translation>
    </message>
    <message>
        <source>Crystal Effect</source>
        <translation>Crystal Effect</translation>
    </message>
    <message>
        <source>Icon List</source>
        <translation>Icon List</translation>
    </message>
    <message>
        <source>Make!</source>
        <translation>Make!</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>About Glyphsmith</source>
        <translation>About Glyphsmith</translation>
    </message>
    <message>
        <source>&lt;b&gt;Glyphsmith %1&lt;/b&gt;&lt;p&gt;Makes Windows icons from pictures, on Linux.&lt;/p&gt;</source>
        <translation>&lt;b&gt;Glyphsmith %1&lt;/b&gt;&lt;p&gt;Makes Windows icons from pictures, on Linux.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>Angle (degrees, counter-clockwise):</source>
        <translation>Angle (degrees, counter-clockwise):</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Open &amp;Icon...</source>
        <translation>Open &amp;Icon...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Save All</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Close the active document</source>
        <translation>Close the active document</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Wizard</source>
        <translation>Wizard</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>Rest&amp;ore</source>
        <translation>Rest&amp;ore</translation>
    </message>
    <message>
        <source>Copy Current Screen</source>
        <translation>Copy Current Screen</translation>
    </message>
    <message>
        <source>Move &amp;Left</source>
        <translation>Move &amp;Left</translation>
    </message>
    <message>
        <source>Insert new image</source>
        <translation>Insert new image</translation>
    </message>
    <message>
        <source>Insert new image copy from cur image</source>
        <translation>Insert a copy of the current image</translation>
    </message>
    <message>
        <source>Delete image</source>
        <translation>Delete image</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>Flip horizontal</source>
        <translation>Flip horizontal</translation>
    </message>
    <message>
        <source>Flip vertical</source>
        <translation>Flip vertical</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>&amp;Size &amp;&amp; Color Depth</source>
        <translation>&amp;Size &amp;&amp; Color Depth</translation>
    </message>
    <message>
        <source>&amp;File Tabs</source>
        <translation>&amp;File Tabs</translation>
    </message>
    <message>
        <source>Tool &amp;Box</source>
        <translation>Tool &amp;Box</translation>
    </message>
    <message>
        <source>&amp;Icon List</source>
        <translation>&amp;Icon List</translation>
    </message>
    <message>
        <source>&amp;Color Bar</source>
        <translation>&amp;Color Bar</translation>
    </message>
    <message>
        <source>C&amp;rystal Effect</source>
        <translation>C&amp;rystal Effect</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Zoom &amp;Out</translation>
    </message>
    <message>
        <source>&amp;Grid</source>
        <translation>&amp;Grid</translation>
    </message>
    <message>
        <source>&amp;About Glyphsmith...</source>
        <translation>&amp;About Glyphsmith...</translation>
    </message>
    <message>
        <source>&amp;Make!</source>
        <translation>&amp;Make!</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Recent &amp;Files</source>
        <translation>Recent &amp;Files</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Image</source>
        <translation>&amp;Image</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Save A&amp;ll</source>
        <translation>Save A&amp;ll</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Export...</translation>
    </message>
    <message>
        <source>&amp;Wizard...</source>
        <translation>&amp;Wizard...</translation>
    </message>
    <message>
        <source>C&amp;heck icon...</source>
        <translation>C&amp;heck icon...</translation>
    </message>
    <message>
        <source>Shell &amp;preview</source>
        <translation>Shell &amp;preview</translation>
    </message>
    <message>
        <source>Copy Current &amp;Screen</source>
        <translation>Copy Current &amp;Screen</translation>
    </message>
    <message>
        <source>Move R&amp;ight</source>
        <translation>Move R&amp;ight</translation>
    </message>
    <message>
        <source>Mo&amp;ve Up</source>
        <translation>Mo&amp;ve Up</translation>
    </message>
    <message>
        <source>Move Do&amp;wn</source>
        <translation>Move Do&amp;wn</translation>
    </message>
    <message>
        <source>&amp;Insert New Image</source>
        <translation>&amp;Insert New Image</translation>
    </message>
    <message>
        <source>Insert New Image &amp;Copy</source>
        <translation>Insert New Image &amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Delete Image</source>
        <translation>&amp;Delete Image</translation>
    </message>
    <message>
        <source>Co&amp;nvert</source>
        <translation>Co&amp;nvert</translation>
    </message>
    <message>
        <source>&amp;Mirror</source>
        <translation>&amp;Mirror</translation>
    </message>
    <message>
        <source>&amp;Flip</source>
        <translation>&amp;Flip</translation>
    </message>
    <message>
        <source>&amp;Rotate 90 ccw</source>
        <translation>&amp;Rotate 90 ccw</translation>
    </message>
    <message>
        <source>Rotate 90 c&amp;w</source>
        <translation>Rotate 90 c&amp;w</translation>
    </message>
    <message>
        <source>Rot&amp;ate...</source>
        <translation>Rot&amp;ate...</translation>
    </message>
    <message>
        <source>Move &amp;left</source>
        <translation>Move &amp;left</translation>
    </message>
    <message>
        <source>Move ri&amp;ght</source>
        <translation>Move ri&amp;ght</translation>
    </message>
    <message>
        <source>Move &amp;up</source>
        <translation>Move &amp;up</translation>
    </message>
    <message>
        <source>Move d&amp;own</source>
        <translation>Move d&amp;own</translation>
    </message>
    <message>
        <source>&amp;Zoom In</source>
        <translation>&amp;Zoom In</translation>
    </message>
    <message>
        <source>Fit to &amp;Window</source>
        <translation>Fit to &amp;Window</translation>
    </message>
    <message>
        <source>&amp;Colorize...</source>
        <translation>&amp;Colorize...</translation>
    </message>
    <message>
        <source>&amp;Bightness constract ...</source>
        <translation>&amp;Brightness/Contrast...</translation>
    </message>
    <message>
        <source>&amp;Noise</source>
        <translation>&amp;Noise</translation>
    </message>
    <message>
        <source>&amp;Gaussians Mooth</source>
        <translation>&amp;Gaussian Smooth</translation>
    </message>
    <message>
        <source>&amp;Soften</source>
        <translation>&amp;Soften</translation>
    </message>
    <message>
        <source>S&amp;harpen</source>
        <translation>S&amp;harpen</translation>
    </message>
    <message>
        <source>&amp;Transparent</source>
        <translation>&amp;Transparent</translation>
    </message>
    <message>
        <source>&amp;Brightness constract...</source>
        <translation>&amp;Brightness/Contrast...</translation>
    </message>
    <message>
        <source>Effe&amp;ct</source>
        <translation>Effe&amp;ct</translation>
    </message>
</context>
<context>
    <name>gs::app::MakePanel</name>
    <message>
        <source>&amp;Make!</source>
        <translation>&amp;Make!</translation>
    </message>
    <message>
        <source>Si&amp;ze</source>
        <translation>Si&amp;ze</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>How the framed piece is scaled to each size</source>
        <translation>How the framed piece is scaled to each size</translation>
    </message>
</context>
<context>
    <name>gs::app::ModePage</name>
    <message>
        <source>Image to Icon</source>
        <translation>Image to Icon</translation>
    </message>
    <message>
        <source>Icon to Image</source>
        <translation>Icon to Image</translation>
    </message>
    <message>
        <source>Converts BMP, JPEG, GIF, PNG, TGA, TIF and PCX formats into Windows icons.</source>
        <translation>Converts BMP, JPEG, GIF, PNG, TGA, TIF and PCX formats into Windows icons.</translation>
    </message>
    <message>
        <source>Converts Windows icon into  BMP, JPEG, GIF, PNG, TGA, TIF and PCX formats.</source>
        <translation>Converts Windows icons into BMP, JPEG, GIF, PNG, TGA, TIF and PCX formats.</translation>
    </message>
</context>
<context>
    <name>gs::app::OutputPathPage</name>
    <message>
        <source>Destination path:</source>
        <translation>Destination folder:</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Browse</translation>
    </message>
</context>
<context>
    <name>gs::app::PalettePicture</name>
    <message>
        <source>Right click: background color. Double click a palette cell: change it.</source>
        <translation>Right click: background color. Double click a palette cell: change it.</translation>
    </message>
</context>
<context>
    <name>gs::app::PaletteViewWidget</name>
    <message>
        <source>Palette of the image</source>
        <translation>Palette of the image</translation>
    </message>
    <message>
        <source>Color picture</source>
        <translation>Color picture</translation>
    </message>
</context>
<context>
    <name>gs::app::ShellPreviewWindow</name>
    <message>
        <source>Shell Preview - %1</source>
        <translation>Shell Preview - %1</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
</context>
<context>
    <name>gs::app::SizeDepthBar</name>
    <message>
        <source>Size &amp; Color Depth</source>
        <translation>Size &amp; Color Depth</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Color:</translation>
    </message>
</context>
<context>
    <name>gs::app::StartDialog</name>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Load Image...</source>
        <translation>Load Image...</translation>
    </message>
    <message>
        <source>Capture from Screen</source>
        <translation>Capture from Screen</translation>
    </message>
    <message>
        <source>Wizard...</source>
        <translation>Wizard...</translation>
    </message>
</context>
<context>
    <name>gs::app::WizardDialog</name>
    <message>
        <source>Open destination folder</source>
        <translation>Open destination folder</translation>
    </message>
    <message>
        <source>&lt;&amp;Back</source>
        <translation>&lt; &amp;Back</translation>
    </message>
    <message>
        <source>&amp;Next&gt;</source>
        <translation>&amp;Next &gt;</translation>
    </message>
    <message>
        <source>&amp;Repeat</source>
        <translation>&amp;Repeat</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Finish</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
</TS>
