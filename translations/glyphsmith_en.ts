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
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Shadow</translation>
    </message>
    <message>
        <source>Projection</source>
        <translation>Projection</translation>
    </message>
    <message>
        <source>Inverted Image</source>
        <translation>Inverted Image</translation>
    </message>
    <message>
        <source>light</source>
        <translation>light</translation>
    </message>
    <message>
        <source>drak</source>
        <translation>dark</translation>
    </message>
    <message>
        <source>lamplight</source>
        <translation>lamplight</translation>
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
    <message>
        <source>option %1 needs a value</source>
        <translation>option %1 needs a value</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>option %1 takes no value</source>
        <translation>option %1 takes no value</translation>
    </message>
    <message>
        <source>unknown option %1 for %2</source>
        <translation>unknown option %1 for %2</translation>
    </message>
    <message>
        <source>unknown command %1</source>
        <translation>unknown command %1</translation>
    </message>
    <message>
        <source>Source files: %1, processed: %2, saved: %3</source>
        <translation>Source files: %1, processed: %2, saved: %3</translation>
    </message>
    <message>
        <source>Usage: glyphsmith [--options-dir DIR] COMMAND [ARGS...]
       glyphsmith [FILE...]       start the desktop app, opening pictures and icons

Commands:
  info FILE...                   describe icons (every image), pictures and the icon
                                 groups of programs (.exe, .dll, ...)
  export PICTURE OUT             save a picture in the type of OUT&apos;s extension,
                                 transparency over --background RRGGBB (white)
  extract PROGRAM... -d DIR      write each icon group of Windows programs and
                                 libraries as an .ico file (PROGRAM_GROUP.ico)
  make PICTURE -o ICON [...]     make an icon from a picture: --formats LIST|all,
                                 --resample smooth|nearest, --frame X,Y,W,H,
                                 --opaque, --stretch
  to-icons PICTURE... -d DIR     convert pictures into icons: --size N|WxH|as-is,
                                 --depth 1|4|8|24|32, --stretch, --transparent RRGGBB,
                                 --keep-transparency, --corner lt,lb,rt,rb, --jobs N,
                                 --save-options
  to-images ICON... -d DIR       write the images of icons (and of the icon groups
                                 of programs) as pictures:
                                 --format bmp,gif,jpg,pcx,png,tga,tif, --every-image,
                                 --keep-alpha (PNG, TIFF and TGA keep transparency),
                                 --background RRGGBB, --jobs N, --save-options
  crystal ICON -o OUT [...]      give the 32-bit images of an icon the crystal look:
                                 --shape ellipse|round, --size 14..20, --camber 1..10,
                                 --background none|shadow|projection|inverted,
                                 --light/--dark/--lamplight RRGGBB
  check ICON... [--json] [--shell]  list what is wrong with icons and which loaders it
                                 breaks; --shell: which image Windows shows where
  repair ICON (-o OUT | --in-place) [--budget BYTES] [--drop LIST]
                                 mend an icon without changing what its images show

Global options (before or after the command):
  --options-dir DIR              folder of the option files
                                 (default $XDG_CONFIG_HOME/glyphsmith)
  --help                         show this help
  --version                      show the version

Exit status: 0 when every file was handled, 1 when any failed, 2 for a usage error.
</source>
        <translation>Usage: glyphsmith [--options-dir DIR] COMMAND [ARGS...]
       glyphsmith [FILE...]       start the desktop app, opening pictures and icons

Commands:
  info FILE...                   describe icons (every image), pictures and the icon
                                 groups of programs (.exe, .dll, ...)
  export PICTURE OUT             save a picture in the type of OUT&apos;s extension,
                                 transparency over --background RRGGBB (white)
  extract PROGRAM... -d DIR      write each icon group of Windows programs and
                                 libraries as an .ico file (PROGRAM_GROUP.ico)
  make PICTURE -o ICON [...]     make an icon from a picture: --formats LIST|all,
                                 --resample smooth|nearest, --frame X,Y,W,H,
                                 --opaque, --stretch
  to-icons PICTURE... -d DIR     convert pictures into icons: --size N|WxH|as-is,
                                 --depth 1|4|8|24|32, --stretch, --transparent RRGGBB,
                                 --keep-transparency, --corner lt,lb,rt,rb, --jobs N,
                                 --save-options
  to-images ICON... -d DIR       write the images of icons (and of the icon groups
                                 of programs) as pictures:
                                 --format bmp,gif,jpg,pcx,png,tga,tif, --every-image,
                                 --keep-alpha (PNG, TIFF and TGA keep transparency),
                                 --background RRGGBB, --jobs N, --save-options
  crystal ICON -o OUT [...]      give the 32-bit images of an icon the crystal look:
                                 --shape ellipse|round, --size 14..20, --camber 1..10,
                                 --background none|shadow|projection|inverted,
                                 --light/--dark/--lamplight RRGGBB
  check ICON... [--json] [--shell]  list what is wrong with icons and which loaders it
                                 breaks; --shell: which image Windows shows where
  repair ICON (-o OUT | --in-place) [--budget BYTES] [--drop LIST]
                                 mend an icon without changing what its images show

Global options (before or after the command):
  --options-dir DIR              folder of the option files
                                 (default $XDG_CONFIG_HOME/glyphsmith)
  --help                         show this help
  --version                      show the version

Exit status: 0 when every file was handled, 1 when any failed, 2 for a usage error.
</translation>
    </message>
    <message>
        <source>Usage: glyphsmith check ICON... [--json] [--shell] [--budget BYTES]
  lists what is wrong with each icon, one finding a line: error (a loader fails or shows
  garbage), warning (some loaders or places show it wrongly) or note (missing sizes, sizes)
  --json           the same findings as JSON, for scripts
  --shell          also which image Windows shows in each place at 100, 125, 150 and 200 %
  --budget BYTES   note by how much a file exceeds this size
Exit status: 0 when no file has an error or warning, 1 when one has, 2 for a usage error.
</source>
        <translation>Usage: glyphsmith check ICON... [--json] [--shell] [--budget BYTES]
  lists what is wrong with each icon, one finding a line: error (a loader fails or shows
  garbage), warning (some loaders or places show it wrongly) or note (missing sizes, sizes)
  --json           the same findings as JSON, for scripts
  --shell          also which image Windows shows in each place at 100, 125, 150 and 200 %
  --budget BYTES   note by how much a file exceeds this size
Exit status: 0 when no file has an error or warning, 1 when one has, 2 for a usage error.
</translation>
    </message>
    <message>
        <source>no icon given</source>
        <translation>no icon given</translation>
    </message>
    <message>
        <source>--budget takes a number of bytes above 0, not %1</source>
        <translation>--budget takes a number of bytes above 0, not %1</translation>
    </message>
    <message>
        <source>Usage: glyphsmith crystal ICON -o OUT [--shape ellipse|round] [--size 14..20] [--camber 1..10]
                          [--background none|shadow|projection|inverted]
                          [--light RRGGBB] [--dark RRGGBB] [--lamplight RRGGBB]
</source>
        <translation>Usage: glyphsmith crystal ICON -o OUT [--shape ellipse|round] [--size 14..20] [--camber 1..10]
                          [--background none|shadow|projection|inverted]
                          [--light RRGGBB] [--dark RRGGBB] [--lamplight RRGGBB]
</translation>
    </message>
    <message>
        <source>--shape must be ellipse or round</source>
        <translation>--shape must be ellipse or round</translation>
    </message>
    <message>
        <source>--size must be 14 to 20</source>
        <translation>--size must be 14 to 20</translation>
    </message>
    <message>
        <source>--camber must be 1 to 10</source>
        <translation>--camber must be 1 to 10</translation>
    </message>
    <message>
        <source>--background must be none, shadow, projection or inverted</source>
        <translation>--background must be none, shadow, projection or inverted</translation>
    </message>
    <message>
        <source>give one icon and -o OUT</source>
        <translation>give one icon and -o OUT</translation>
    </message>
    <message>
        <source>%1 is not 32-bit; left as it is</source>
        <translation>%1 is not 32-bit; left as it is</translation>
    </message>
    <message>
        <source>Unknow error!！</source>
        <translation>Unknown error!</translation>
    </message>
    <message>
        <source>give one picture and one output file
Usage: glyphsmith export PICTURE OUT [--background RRGGBB]
</source>
        <translation>give one picture and one output file
Usage: glyphsmith export PICTURE OUT [--background RRGGBB]
</translation>
    </message>
    <message>
        <source>--background takes a colour RRGGBB
Usage: glyphsmith export PICTURE OUT [--background RRGGBB]
</source>
        <translation>--background takes a colour RRGGBB
Usage: glyphsmith export PICTURE OUT [--background RRGGBB]
</translation>
    </message>
    <message>
        <source>File format error!</source>
        <translation>File format error: the file is not a picture this program reads, or it is damaged.</translation>
    </message>
    <message>
        <source>Usage: glyphsmith extract PROGRAM... -d DIR
</source>
        <translation>Usage: glyphsmith extract PROGRAM... -d DIR
</translation>
    </message>
    <message>
        <source>no program given</source>
        <translation>no program given</translation>
    </message>
    <message>
        <source>no destination folder (-d DIR)</source>
        <translation>no destination folder (-d DIR)</translation>
    </message>
    <message>
        <source>cannot make the folder %1</source>
        <translation>cannot make the folder %1</translation>
    </message>
    <message>
        <source>group %1: %2</source>
        <translation>group %1: %2</translation>
    </message>
    <message>
        <source>no file given
Usage: glyphsmith info FILE...
</source>
        <translation>no file given
Usage: glyphsmith info FILE...
</translation>
    </message>
    <message>
        <source>Usage: glyphsmith make PICTURE -o ICON [--formats LIST] [--resample nearest|smooth]
                       [--frame X,Y,W,H] [--opaque] [--stretch]
  --formats LIST     SIZE-DEPTH names such as 16-4,32-8,48-32 (sizes 16, 24, 32, 48 at 4, 8
                     and 32 bits; 64, 72, 96, 128 and 256 at 32 bits) or all (the sixteen
                     up to 128); default: the formats checked in IconOption.data, or the
                     sixteen. 256 x 256 is stored PNG-compressed.
  --resample MODE    smooth (default): scale by area averaging, bilinear when enlarging;
                     nearest: drop or repeat pixels as the Make! panel does
  --frame X,Y,W,H    the part of the picture to use (default: all of it)
  --opaque           ignore the picture&apos;s transparency
  --stretch          stretch a picture that is not square instead of centring it
An SVG picture is drawn afresh at each size (the frame in the pixels of its own size).
</source>
        <translation>Usage: glyphsmith make PICTURE -o ICON [--formats LIST] [--resample nearest|smooth]
                       [--frame X,Y,W,H] [--opaque] [--stretch]
  --formats LIST     SIZE-DEPTH names such as 16-4,32-8,48-32 (sizes 16, 24, 32, 48 at 4, 8
                     and 32 bits; 64, 72, 96, 128 and 256 at 32 bits) or all (the sixteen
                     up to 128); default: the formats checked in IconOption.data, or the
                     sixteen. 256 x 256 is stored PNG-compressed.
  --resample MODE    smooth (default): scale by area averaging, bilinear when enlarging;
                     nearest: drop or repeat pixels as the Make! panel does
  --frame X,Y,W,H    the part of the picture to use (default: all of it)
  --opaque           ignore the picture&apos;s transparency
  --stretch          stretch a picture that is not square instead of centring it
An SVG picture is drawn afresh at each size (the frame in the pixels of its own size).
</translation>
    </message>
    <message>
        <source>%1 checks no format; making all sixteen</source>
        <translation>%1 checks no format; making all sixteen</translation>
    </message>
    <message>
        <source>dibtoiconimage failed</source>
        <translation>Cannot turn the image into an icon image.</translation>
    </message>
    <message>
        <source>WriteIconToICOFile failed</source>
        <translation>Cannot write the icon file.</translation>
    </message>
    <message>
        <source>no picture given</source>
        <translation>no picture given</translation>
    </message>
    <message>
        <source>give one picture</source>
        <translation>give one picture</translation>
    </message>
    <message>
        <source>no icon file given (-o ICON)</source>
        <translation>no icon file given (-o ICON)</translation>
    </message>
    <message>
        <source>--resample takes nearest or smooth, not %1</source>
        <translation>--resample takes nearest or smooth, not %1</translation>
    </message>
    <message>
        <source>--frame takes X,Y,W,H with W and H above 0, not %1</source>
        <translation>--frame takes X,Y,W,H with W and H above 0, not %1</translation>
    </message>
    <message>
        <source>the frame %1 does not lie inside the %2x%3 picture</source>
        <translation>the frame %1 does not lie inside the %2x%3 picture</translation>
    </message>
    <message>
        <source>Usage: glyphsmith repair ICON (-o OUT | --in-place) [--budget BYTES] [--drop LIST]
  mends what can be mended without changing what any image shows and says what it changed
  -o OUT           write the mended icon to OUT
  --in-place       replace ICON (the old file stays intact when the save fails)
  --budget BYTES   make the file fit: PNG-compress large images, then drop what --drop allows
  --drop LIST      images the budget may drop, as SIZE or SIZE-DEPTH names: 96,64,16-4
</source>
        <translation>Usage: glyphsmith repair ICON (-o OUT | --in-place) [--budget BYTES] [--drop LIST]
  mends what can be mended without changing what any image shows and says what it changed
  -o OUT           write the mended icon to OUT
  --in-place       replace ICON (the old file stays intact when the save fails)
  --budget BYTES   make the file fit: PNG-compress large images, then drop what --drop allows
  --drop LIST      images the budget may drop, as SIZE or SIZE-DEPTH names: 96,64,16-4
</translation>
    </message>
    <message>
        <source>give one icon</source>
        <translation>give one icon</translation>
    </message>
    <message>
        <source>give -o OUT or --in-place, not both</source>
        <translation>give -o OUT or --in-place, not both</translation>
    </message>
    <message>
        <source>no output given (-o OUT or --in-place)</source>
        <translation>no output given (-o OUT or --in-place)</translation>
    </message>
    <message>
        <source>-o needs a file name</source>
        <translation>-o needs a file name</translation>
    </message>
    <message>
        <source>--drop needs --budget</source>
        <translation>--drop needs --budget</translation>
    </message>
    <message>
        <source>cannot read the file: %1</source>
        <translation>cannot read the file: %1</translation>
    </message>
    <message>
        <source>cannot repair: %1</source>
        <translation>cannot repair: %1</translation>
    </message>
    <message>
        <source>cannot save: %1</source>
        <translation>cannot save: %1</translation>
    </message>
    <message>
        <source>--size takes 16, 24, 32, 48, 64, 72, 96, 128, 256, WxH (1 to 128 each) or as-is</source>
        <translation>--size takes 16, 24, 32, 48, 64, 72, 96, 128, 256, WxH (1 to 128 each) or as-is</translation>
    </message>
    <message>
        <source>--corner takes a list of lt, lb, rt, rb (or none)</source>
        <translation>--corner takes a list of lt, lb, rt, rb (or none)</translation>
    </message>
    <message>
        <source>Usage: glyphsmith to-icons PICTURE... -d DIR [--size 16|24|32|48|64|72|96|128|256|WxH|as-is]
         [--depth 1|4|8|24|32] [--stretch|--no-stretch] [--transparent RRGGBB|none]
         [--keep-transparency|--no-keep-transparency] [--corner lt,lb,rt,rb|none]
         [--jobs N] [--save-options]
</source>
        <translation>Usage: glyphsmith to-icons PICTURE... -d DIR [--size 16|24|32|48|64|72|96|128|256|WxH|as-is]
         [--depth 1|4|8|24|32] [--stretch|--no-stretch] [--transparent RRGGBB|none]
         [--keep-transparency|--no-keep-transparency] [--corner lt,lb,rt,rb|none]
         [--jobs N] [--save-options]
</translation>
    </message>
    <message>
        <source>--depth takes 1, 4, 8, 24 or 32</source>
        <translation>--depth takes 1, 4, 8, 24 or 32</translation>
    </message>
    <message>
        <source>--stretch and --no-stretch together</source>
        <translation>--stretch and --no-stretch together</translation>
    </message>
    <message>
        <source>--keep-transparency and --no-keep-transparency together</source>
        <translation>--keep-transparency and --no-keep-transparency together</translation>
    </message>
    <message>
        <source>--transparent takes a colour RRGGBB (or none)</source>
        <translation>--transparent takes a colour RRGGBB (or none)</translation>
    </message>
    <message>
        <source>--jobs takes a number from 1 to 256</source>
        <translation>--jobs takes a number from 1 to 256</translation>
    </message>
    <message>
        <source>no pictures to convert</source>
        <translation>no pictures to convert</translation>
    </message>
    <message>
        <source>the options could not all be saved in %1</source>
        <translation>the options could not all be saved in %1</translation>
    </message>
    <message>
        <source>Usage: glyphsmith to-images ICON... -d DIR [--format bmp,gif,jpg,pcx,png,tga,tif|none]
         [--every-image|--no-every-image] [--keep-alpha|--no-keep-alpha]
         [--background RRGGBB|none] [--jobs N] [--save-options]
</source>
        <translation>Usage: glyphsmith to-images ICON... -d DIR [--format bmp,gif,jpg,pcx,png,tga,tif|none]
         [--every-image|--no-every-image] [--keep-alpha|--no-keep-alpha]
         [--background RRGGBB|none] [--jobs N] [--save-options]
</translation>
    </message>
    <message>
        <source>--format takes a list of bmp, gif, jpg, pcx, png, tga, tif (or none)</source>
        <translation>--format takes a list of bmp, gif, jpg, pcx, png, tga, tif (or none)</translation>
    </message>
    <message>
        <source>--every-image and --no-every-image together</source>
        <translation>--every-image and --no-every-image together</translation>
    </message>
    <message>
        <source>--keep-alpha and --no-keep-alpha together</source>
        <translation>--keep-alpha and --no-keep-alpha together</translation>
    </message>
    <message>
        <source>--background takes a colour RRGGBB (or none for white)</source>
        <translation>--background takes a colour RRGGBB (or none for white)</translation>
    </message>
    <message>
        <source>no icons to convert</source>
        <translation>no icons to convert</translation>
    </message>
    <message>
        <source>no picture format chosen (--format); writing PNG</source>
        <translation>no picture format chosen (--format); writing PNG</translation>
    </message>
    <message>
        <source>New Icon</source>
        <translation>New Icon</translation>
    </message>
    <message>
        <source>JPEG Files (*.jpg,*.jpeg)|*.jpg;*.jpeg|Gif Files (*.gif)|*.gif|Bmp Files (*.bmp)|*.bmp|Icon Files (*.ico)|*.ico|Png File (*.png)|*.png|Tif Files (*.tif,*.tiff)|*.tif;*.tiff|Tga Files (*.tga)|*.tga|Pcx Files (*.pcx)|*.pcx|All Files (*.*)|*.*|</source>
        <translation>JPEG Files (*.jpg,*.jpeg)|*.jpg;*.jpeg|GIF Files (*.gif)|*.gif|BMP Files (*.bmp)|*.bmp|Icon Files (*.ico)|*.ico|PNG Files (*.png)|*.png|TIFF Files (*.tif,*.tiff)|*.tif;*.tiff|TGA Files (*.tga)|*.tga|PCX Files (*.pcx)|*.pcx|All Files (*.*)|*.*|</translation>
    </message>
    <message>
        <source>Icon File (*.ico)|*.ico|All File (*.*)|*.*|</source>
        <translation>Icon Files (*.ico)|*.ico|All Files (*.*)|*.*|</translation>
    </message>
    <message>
        <source>Icon Files (*.ico)|*.ico|All Files (*.*)|*.*|</source>
        <translation>Icon Files (*.ico)|*.ico|All Files (*.*)|*.*|</translation>
    </message>
    <message>
        <source>Icon Files (*.ico)|*.ico|Programs and Libraries (*.exe,*.dll,*.ocx,*.cpl,*.scr)|*.exe;*.dll;*.ocx;*.cpl;*.scr|All Files (*.*)|*.*|</source>
        <translation>Icon Files (*.ico)|*.ico|Programs and Libraries (*.exe,*.dll,*.ocx,*.cpl,*.scr)|*.exe;*.dll;*.ocx;*.cpl;*.scr|All Files (*.*)|*.*|</translation>
    </message>
    <message>
        <source>Save %s file?</source>
        <translation>Save the changes to %s?</translation>
    </message>
    <message>
        <source>Insert Image fail!</source>
        <translation>Cannot insert the image.</translation>
    </message>
    <message>
        <source>Can not delete last image!</source>
        <translation>The last image of an icon cannot be deleted.</translation>
    </message>
    <message>
        <source>Please first select a image in the Image List! </source>
        <translation>Please select an image in the icon list first.</translation>
    </message>
    <message>
        <source>Are you sure delete it?</source>
        <translation>Delete this image?</translation>
    </message>
    <message>
        <source>Delete Image fail!</source>
        <translation>Cannot delete the image.</translation>
    </message>
    <message>
        <source>The size and format of icon which you selected are same as original one. It needn&apos;t to convert!</source>
        <translation>The image already has the size and colour depth you chose: there is nothing to convert.</translation>
    </message>
    <message>
        <source>Convert the format to which you selected?</source>
        <translation>Convert the image to the size and colour depth you chose?</translation>
    </message>
    <message>
        <source>convert Image fail!</source>
        <translation>Cannot convert the image.</translation>
    </message>
    <message>
        <source>Restore the icon to last status, it will lost the current update, Are you sure?</source>
        <translation>Restore the icon to its last state? The current changes will be lost.</translation>
    </message>
    <message>
        <source>Rotate Angle</source>
        <translation>Rotate Angle</translation>
    </message>
    <message>
        <source>Angle:</source>
        <translation>Angle:</translation>
    </message>
    <message>
        <source>Click
&quot;Make!&quot;
Button</source>
        <translation>Click
&quot;Make!&quot;
Button</translation>
    </message>
    <message>
        <source>custom...</source>
        <translation>Custom...</translation>
    </message>
    <message>
        <source>The size is exist in the combobox!</source>
        <translation>The list already holds this size.</translation>
    </message>
    <message>
        <source>effect failed!</source>
        <translation>The effect failed.</translation>
    </message>
    <message>
        <source>not a Windows program or library</source>
        <translation>not a Windows program or library</translation>
    </message>
    <message>
        <source>a 16-bit Windows program, whose icons cannot be read</source>
        <translation>a 16-bit Windows program, whose icons cannot be read</translation>
    </message>
    <message>
        <source>the program&apos;s headers are damaged</source>
        <translation>the program&apos;s headers are damaged</translation>
    </message>
    <message>
        <source>the program holds no icons</source>
        <translation>the program holds no icons</translation>
    </message>
    <message>
        <source>the program&apos;s resource directory is damaged</source>
        <translation>the program&apos;s resource directory is damaged</translation>
    </message>
    <message>
        <source>the program&apos;s resource directory loops</source>
        <translation>the program&apos;s resource directory loops</translation>
    </message>
    <message>
        <source>the program&apos;s resource directory nests too deep</source>
        <translation>the program&apos;s resource directory nests too deep</translation>
    </message>
    <message>
        <source>the group lies outside the file</source>
        <translation>the group lies outside the file</translation>
    </message>
    <message>
        <source>the group is not an icon directory</source>
        <translation>the group is not an icon directory</translation>
    </message>
    <message>
        <source>the group&apos;s directory is cut short</source>
        <translation>the group&apos;s directory is cut short</translation>
    </message>
    <message>
        <source>image %1 (icon resource %2) is outside the file</source>
        <translation>image %1 (icon resource %2) is outside the file</translation>
    </message>
    <message>
        <source>image %1 (icon resource %2) is missing</source>
        <translation>image %1 (icon resource %2) is missing</translation>
    </message>
    <message>
        <source>the program&apos;s icons would take more than 1 GiB</source>
        <translation>the program&apos;s icons would take more than 1 GiB</translation>
    </message>
    <message>
        <source>cannot read the file</source>
        <translation>cannot read the file</translation>
    </message>
    <message>
        <source>the icon would be larger than 1 GiB</source>
        <translation>the icon would be larger than 1 GiB</translation>
    </message>
    <message>
        <source>Not a BMP</source>
        <translation>Not a BMP</translation>
    </message>
    <message>
        <source>Error reading BMP info</source>
        <translation>Error reading BMP info</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>unknown compression</source>
        <translation>unknown compression</translation>
    </message>
    <message>
        <source>can&apos;t allocate memory</source>
        <translation>can&apos;t allocate memory</translation>
    </message>
    <message>
        <source>Can&apos;t allocate memory</source>
        <translation>Can&apos;t allocate memory</translation>
    </message>
    <message>
        <source>compression type not supported</source>
        <translation>compression type not supported</translation>
    </message>
    <message>
        <source>Can&apos;t save an empty image</source>
        <translation>Can&apos;t save an empty image</translation>
    </message>
    <message>
        <source>Can&apos;t write BMP file</source>
        <translation>Can&apos;t write BMP file</translation>
    </message>
    <message>
        <source>Not a GIF</source>
        <translation>Not a GIF</translation>
    </message>
    <message>
        <source>corrupted GIF</source>
        <translation>corrupted GIF</translation>
    </message>
    <message>
        <source>Error: frame not present in GIF file</source>
        <translation>Error: frame not present in GIF file</translation>
    </message>
    <message>
        <source>Can&apos;t open GIF for writing</source>
        <translation>Can&apos;t open GIF for writing</translation>
    </message>
    <message>
        <source>invalid file pointer</source>
        <translation>invalid file pointer</translation>
    </message>
    <message>
        <source>multipage GIF, no images!</source>
        <translation>multipage GIF, no images!</translation>
    </message>
    <message>
        <source>Bad image pointer</source>
        <translation>Bad image pointer</translation>
    </message>
    <message>
        <source>Not an icon file</source>
        <translation>Not an icon file</translation>
    </message>
    <message>
        <source>Icon image not present</source>
        <translation>Icon image not present</translation>
    </message>
    <message>
        <source>Error reading icon directory</source>
        <translation>Error reading icon directory</translation>
    </message>
    <message>
        <source>Error reading icon image</source>
        <translation>Error reading icon image</translation>
    </message>
    <message>
        <source>Can&apos;t save this image as icon</source>
        <translation>Can&apos;t save this image as icon</translation>
    </message>
    <message>
        <source>Can&apos;t write icon file</source>
        <translation>Can&apos;t write icon file</translation>
    </message>
    <message>
        <source>JPEG can save only RGB or GreyScale images</source>
        <translation>JPEG can save only RGB or GreyScale images</translation>
    </message>
    <message>
        <source>corrupted PCX</source>
        <translation>corrupted PCX</translation>
    </message>
    <message>
        <source>repeat count spans end of image</source>
        <translation>repeat count spans end of image</translation>
    </message>
    <message>
        <source>Can&apos;t read PCX image</source>
        <translation>Can&apos;t read PCX image</translation>
    </message>
    <message>
        <source>Error: Not a PCX file</source>
        <translation>Error: Not a PCX file</translation>
    </message>
    <message>
        <source>PCX file has unknown encoding scheme</source>
        <translation>PCX file has unknown encoding scheme</translation>
    </message>
    <message>
        <source>Can&apos;t handle image with more than 4 planes</source>
        <translation>Can&apos;t handle image with more than 4 planes</translation>
    </message>
    <message>
        <source>Can&apos;t handle more than 1 bit per pixel</source>
        <translation>Can&apos;t handle more than 1 bit per pixel</translation>
    </message>
    <message>
        <source>Can&apos;t handle packed pixels with more than 1 plane.</source>
        <translation>Can&apos;t handle packed pixels with more than 1 plane.</translation>
    </message>
    <message>
        <source>bad color map signature</source>
        <translation>bad color map signature</translation>
    </message>
    <message>
        <source>cannot write PCX header</source>
        <translation>cannot write PCX header</translation>
    </message>
    <message>
        <source>cannot write PCX data</source>
        <translation>cannot write PCX data</translation>
    </message>
    <message>
        <source>Read Error</source>
        <translation>Read Error</translation>
    </message>
    <message>
        <source>Failed to create PNG structure</source>
        <translation>Failed to create PNG structure</translation>
    </message>
    <message>
        <source>Failed to initialize PNG info structure</source>
        <translation>Failed to initialize PNG info structure</translation>
    </message>
    <message>
        <source>Error saving PNG file</source>
        <translation>Error saving PNG file</translation>
    </message>
    <message>
        <source>Error reading SVG file: it holds one picture</source>
        <translation>Error reading SVG file: it holds one picture</translation>
    </message>
    <message>
        <source>Not a TGA</source>
        <translation>Not a TGA</translation>
    </message>
    <message>
        <source>Unknown TGA image type</source>
        <translation>Unknown TGA image type</translation>
    </message>
    <message>
        <source>corrupted TGA</source>
        <translation>corrupted TGA</translation>
    </message>
    <message>
        <source>TGA Create failed</source>
        <translation>TGA Create failed</translation>
    </message>
    <message>
        <source>Bit depth must be 8 or 24</source>
        <translation>Bit depth must be 8 or 24</translation>
    </message>
    <message>
        <source>Can&apos;t write TGA data</source>
        <translation>Can&apos;t write TGA data</translation>
    </message>
    <message>
        <source>Unable to allocate TIFF palette</source>
        <translation>Unable to allocate TIFF palette</translation>
    </message>
    <message>
        <source>Corrupted TIFF file!</source>
        <translation>Corrupted TIFF file!</translation>
    </message>
    <message>
        <source>No space for raster buffer</source>
        <translation>No space for raster buffer</translation>
    </message>
    <message>
        <source>Error encountered while opening TIFF file</source>
        <translation>Error encountered while opening TIFF file</translation>
    </message>
    <message>
        <source>Error: page not present in TIFF file</source>
        <translation>Error: page not present in TIFF file</translation>
    </message>
    <message>
        <source>Error saving TIFF file</source>
        <translation>Error saving TIFF file</translation>
    </message>
    <message>
        <source>Error saving TIFF directory</source>
        <translation>Error saving TIFF directory</translation>
    </message>
    <message>
        <source>multipage TIFF, no images!</source>
        <translation>multipage TIFF, no images!</translation>
    </message>
    <message>
        <source>initialization fail</source>
        <translation>Initialization failed</translation>
    </message>
    <message>
        <source>Not a WBMP</source>
        <translation>Not a WBMP</translation>
    </message>
    <message>
        <source>Unsupported WBMP type</source>
        <translation>Unsupported WBMP type</translation>
    </message>
    <message>
        <source>WBMP Create failed</source>
        <translation>WBMP Create failed</translation>
    </message>
    <message>
        <source>Corrupted WBMP</source>
        <translation>Corrupted WBMP</translation>
    </message>
    <message>
        <source>Can&apos;t save this image as WBMP</source>
        <translation>Can&apos;t save this image as WBMP</translation>
    </message>
    <message>
        <source>Error reading WebP file</source>
        <translation>Error reading WebP file</translation>
    </message>
    <message>
        <source>Error saving WebP file</source>
        <translation>Error saving WebP file</translation>
    </message>
    <message>
        <source>Picture too large for WebP</source>
        <translation>Picture too large for WebP</translation>
    </message>
    <message>
        <source>Unsupported operation for this format</source>
        <translation>Unsupported operation for this format</translation>
    </message>
    <message>
        <source>Save WMF not supported</source>
        <translation>Save WMF not supported</translation>
    </message>
    <message>
        <source>Save SVG not supported</source>
        <translation>Save SVG not supported</translation>
    </message>
    <message>
        <source>Cannot save %1</source>
        <translation>Cannot save %1</translation>
    </message>
    <message>
        <source>Cannot save %1: %2</source>
        <translation>Cannot save %1: %2</translation>
    </message>
    <message>
        <source>the icon holds no image</source>
        <translation>the icon holds no image</translation>
    </message>
    <message>
        <source>Cannot read icon group %1 of %2: %3</source>
        <translation>Cannot read icon group %1 of %2: %3</translation>
    </message>
    <message>
        <source>Cannot read icon %1: %2</source>
        <translation>Cannot read icon %1: %2</translation>
    </message>
    <message>
        <source>Cannot convert the images of %1</source>
        <translation>Cannot convert the images of %1</translation>
    </message>
    <message>
        <source>%1: the icon of %2 replaced the icon of %3</source>
        <translation>%1: the icon of %2 replaced the icon of %3</translation>
    </message>
    <message>
        <source>File format error %s!</source>
        <translation>File format error: %s</translation>
    </message>
    <message>
        <source>Dib to Iconimage failed</source>
        <translation>Cannot turn the picture into an icon image.</translation>
    </message>
    <message>
        <source>Save icon failed</source>
        <translation>Cannot save the icon.</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Smooth</translation>
    </message>
    <message>
        <source>Nearest</source>
        <translation>Nearest</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>Pencil</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Curve</source>
        <translation>Curve</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Filled rectangle</source>
        <translation>Filled rectangle</translation>
    </message>
    <message>
        <source>Rounded rectangle</source>
        <translation>Rounded rectangle</translation>
    </message>
    <message>
        <source>Filled rounded rectangle</source>
        <translation>Filled rounded rectangle</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Filled ellipse</source>
        <translation>Filled ellipse</translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation>Polygon</translation>
    </message>
    <message>
        <source>Filled polygon</source>
        <translation>Filled polygon</translation>
    </message>
    <message>
        <source>Arc</source>
        <translation>Arc</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Rubber</source>
        <translation>Rubber</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>Spray</source>
        <translation>Spray</translation>
    </message>
    <message>
        <source>Straw</source>
        <translation>Straw</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>The screen could not be captured.</source>
        <translation>The screen could not be captured.</translation>
    </message>
    <message>
        <source>This desktop does not let programs read the screen, and its screenshot service did not answer.</source>
        <translation>This desktop does not let programs read the screen, and its screenshot service did not answer.</translation>
    </message>
    <message>
        <source>The desktop refused or cancelled the screenshot.</source>
        <translation>The desktop refused or cancelled the screenshot.</translation>
    </message>
    <message>
        <source>The screenshot the desktop made could not be read.</source>
        <translation>The screenshot the desktop made could not be read.</translation>
    </message>
    <message>
        <source>Screen capture is not available here.</source>
        <translation>Screen capture is not available here.</translation>
    </message>
    <message>
        <source>Unable to Clipborad data</source>
        <translation>Unable to put the data on the clipboard.</translation>
    </message>
    <message>
        <source>位图格式无效</source>
        <translation>The bitmap format is not valid.</translation>
    </message>
    <message>
        <source>Icon Files (*.ico)|*.ico|Bmp Files (*.bmp)|*.bmp|JPEG Files (*.jpg)|*.jpg|Gif Files (*.gif)|*.gif|Png File (*.png)|*.png|Tif Files (*.tif)|*.tif|Tga Files (*.tga)|*.tga|Pcx Files (*.pcx)|*.pcx|All Files (*.*)|*.*|</source>
        <translation>Icon Files (*.ico)|*.ico|Bmp Files (*.bmp)|*.bmp|JPEG Files (*.jpg)|*.jpg|Gif Files (*.gif)|*.gif|Png File (*.png)|*.png|Tif Files (*.tif)|*.tif|Tga Files (*.tga)|*.tga|Pcx Files (*.pcx)|*.pcx|All Files (*.*)|*.*|</translation>
    </message>
    <message>
        <source>%1: none</source>
        <translation>%1: none</translation>
    </message>
    <message>
        <source>%1: #%2</source>
        <translation>%1: #%2</translation>
    </message>
    <message>
        <source>%1: #%2 %3x%4 up</source>
        <translation>%1: #%2 %3x%4 up</translation>
    </message>
    <message>
        <source>%1: #%2 %3x%4 down</source>
        <translation>%1: #%2 %3x%4 down</translation>
    </message>
    <message>
        <source>the image Windows shows (size asked: image shown, scaled up or down)</source>
        <translation>the image Windows shows (size asked: image shown, scaled up or down)</translation>
    </message>
    <message>
        <source>place</source>
        <translation>place</translation>
    </message>
    <message>
        <source>nothing to mend</source>
        <translation>nothing to mend</translation>
    </message>
    <message>
        <source>still %1</source>
        <translation>still %1</translation>
    </message>
    <message>
        <source>every loader</source>
        <translation>every loader</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Windows</translation>
    </message>
    <message>
        <source>Windows XP</source>
        <translation>Windows XP</translation>
    </message>
    <message>
        <source>ReactOS</source>
        <translation>ReactOS</translation>
    </message>
    <message>
        <source>GNOME (gdk-pixbuf 2.42)</source>
        <translation>GNOME (gdk-pixbuf 2.42)</translation>
    </message>
    <message>
        <source>older tools and installers</source>
        <translation>older tools and installers</translation>
    </message>
    <message>
        <source>Pillow</source>
        <translation>Pillow</translation>
    </message>
    <message>
        <source>loaders that ignore alpha</source>
        <translation>loaders that ignore alpha</translation>
    </message>
    <message>
        <source>loaders that multiply planes and bits</source>
        <translation>loaders that multiply planes and bits</translation>
    </message>
    <message>
        <source>image %1 (%2): %3</source>
        <translation>image %1 (%2): %3</translation>
    </message>
    <message>
        <source>the file is too short for an icon (%1 bytes)</source>
        <translation>the file is too short for an icon (%1 bytes)</translation>
    </message>
    <message>
        <source>the file is a cursor (type 2), not an icon</source>
        <translation>the file is a cursor (type 2), not an icon</translation>
    </message>
    <message>
        <source>the file does not start as an icon (reserved %1, type %2)</source>
        <translation>the file does not start as an icon (reserved %1, type %2)</translation>
    </message>
    <message>
        <source>the directory lists no image</source>
        <translation>the directory lists no image</translation>
    </message>
    <message>
        <source>the directory lists %1 images, but the file holds only %2 entries</source>
        <translation>the directory lists %1 images, but the file holds only %2 entries</translation>
    </message>
    <message>
        <source>not examined: the file asks for too many pixels</source>
        <translation>not examined: the file asks for too many pixels</translation>
    </message>
    <message>
        <source>its data starts at %1, inside the header and directory (which end at %2)</source>
        <translation>its data starts at %1, inside the header and directory (which end at %2)</translation>
    </message>
    <message>
        <source>%1 (offset %2, file %3 bytes)</source>
        <translation>%1 (offset %2, file %3 bytes)</translation>
    </message>
    <message>
        <source>stored as PNG below 256 x 256, which only Vista and later read</source>
        <translation>stored as PNG below 256 x 256, which only Vista and later read</translation>
    </message>
    <message>
        <source>the mask rows are missing from the file</source>
        <translation>the mask rows are missing from the file</translation>
    </message>
    <message>
        <source>every alpha value is 0: Windows draws it by the mask, loaders that take the alpha show nothing</source>
        <translation>every alpha value is 0: Windows draws it by the mask, loaders that take the alpha show nothing</translation>
    </message>
    <message>
        <source>the mask disagrees with the alpha at %1 pixels (transparency comes out black, or holes appear, where the mask is used)</source>
        <translation>the mask disagrees with the alpha at %1 pixels (transparency comes out black, or holes appear, where the mask is used)</translation>
    </message>
    <message>
        <source>%1 transparent pixels are not black: loaders that XOR the colour over the mask show them as inverted garbage</source>
        <translation>%1 transparent pixels are not black: loaders that XOR the colour over the mask show them as inverted garbage</translation>
    </message>
    <message>
        <source>the directory gives the width as %1 (256 and above are written as 0)</source>
        <translation>the directory gives the width as %1 (256 and above are written as 0)</translation>
    </message>
    <message>
        <source>the directory gives the height as %1 (256 and above are written as 0)</source>
        <translation>the directory gives the height as %1 (256 and above are written as 0)</translation>
    </message>
    <message>
        <source>the directory gives the width as %1</source>
        <translation>the directory gives the width as %1</translation>
    </message>
    <message>
        <source>the directory gives the height as %1</source>
        <translation>the directory gives the height as %1</translation>
    </message>
    <message>
        <source>the directory gives %1 colours, the image has %2</source>
        <translation>the directory gives %1 colours, the image has %2</translation>
    </message>
    <message>
        <source>the directory gives %1 colours, the image has 0 (8 bits or more)</source>
        <translation>the directory gives %1 colours, the image has 0 (8 bits or more)</translation>
    </message>
    <message>
        <source>the directory gives %1 planes, not 1</source>
        <translation>the directory gives %1 planes, not 1</translation>
    </message>
    <message>
        <source>the directory gives %1 bits per pixel</source>
        <translation>the directory gives %1 bits per pixel</translation>
    </message>
    <message>
        <source>the directory gives %1 bytes from offset %2, past the end of the file (%3 bytes)</source>
        <translation>the directory gives %1 bytes from offset %2, past the end of the file (%3 bytes)</translation>
    </message>
    <message>
        <source>the directory gives %1 bytes, the image takes %2</source>
        <translation>the directory gives %1 bytes, the image takes %2</translation>
    </message>
    <message>
        <source>%1 bytes after the image are not used</source>
        <translation>%1 bytes after the image are not used</translation>
    </message>
    <message>
        <source>the bitmap header gives the height %1, not twice it with the mask rows</source>
        <translation>the bitmap header gives the height %1, not twice it with the mask rows</translation>
    </message>
    <message>
        <source>the bitmap header gives %1 planes, not 1</source>
        <translation>the bitmap header gives %1 planes, not 1</translation>
    </message>
    <message>
        <source>its data shares bytes %1 to %2 with image %3 (a change to one garbles the other)</source>
        <translation>its data shares bytes %1 to %2 with image %3 (a change to one garbles the other)</translation>
    </message>
    <message>
        <source>%1 bytes of the file belong to no image</source>
        <translation>%1 bytes of the file belong to no image</translation>
    </message>
    <message>
        <source>the largest image is PNG-compressed and listed after bitmap images: GNOME then draws noise</source>
        <translation>the largest image is PNG-compressed and listed after bitmap images: GNOME then draws noise</translation>
    </message>
    <message>
        <source>repeats the size and depth of image %1: Windows only ever shows the first</source>
        <translation>repeats the size and depth of image %1: Windows only ever shows the first</translation>
    </message>
    <message>
        <source>no image of %1 pixels: Windows scales another image where it shows those sizes</source>
        <translation>no image of %1 pixels: Windows scales another image where it shows those sizes</translation>
    </message>
    <message>
        <source>the file is %1 bytes: %2 of header and directory</source>
        <translation>the file is %1 bytes: %2 of header and directory</translation>
    </message>
    <message>
        <source>%1 bytes (%2 % of the file)</source>
        <translation>%1 bytes (%2 % of the file)</translation>
    </message>
    <message>
        <source>the file is %1 bytes over the budget of %2</source>
        <translation>the file is %1 bytes over the budget of %2</translation>
    </message>
    <message>
        <source>error</source>
        <translation>error</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>warning</translation>
    </message>
    <message>
        <source>note</source>
        <translation>note</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: %2 (breaks: %3)</source>
        <translation>%1: %2 (breaks: %3)</translation>
    </message>
    <message>
        <source>--drop takes SIZE or SIZE-DEPTH names such as 48,16-4, not %1</source>
        <translation>--drop takes SIZE or SIZE-DEPTH names such as 48,16-4, not %1</translation>
    </message>
    <message>
        <source>image %1 (%2 x %3 at %4 bits, PNG)</source>
        <translation>image %1 (%2 x %3 at %4 bits, PNG)</translation>
    </message>
    <message>
        <source>image %1 (%2 x %3 at %4 bits)</source>
        <translation>image %1 (%2 x %3 at %4 bits)</translation>
    </message>
    <message>
        <source>no image of the file can be read</source>
        <translation>no image of the file can be read</translation>
    </message>
    <message>
        <source>the mended icon would be larger than 4 GiB</source>
        <translation>the mended icon would be larger than 4 GiB</translation>
    </message>
    <message>
        <source>the file is still %1 bytes over the budget of %2</source>
        <translation>the file is still %1 bytes over the budget of %2</translation>
    </message>
    <message>
        <source>the file asks for too many pixels</source>
        <translation>the file asks for too many pixels</translation>
    </message>
    <message>
        <source>dropped image %1: %2</source>
        <translation>dropped image %1: %2</translation>
    </message>
    <message>
        <source>dropped image %1 (%2): it repeats image %3</source>
        <translation>dropped image %1 (%2): it repeats image %3</translation>
    </message>
    <message>
        <source>%1: stored as a 32-bit bitmap instead of PNG, which older loaders cannot read</source>
        <translation>%1: stored as a 32-bit bitmap instead of PNG, which older loaders cannot read</translation>
    </message>
    <message>
        <source>%1: header height doubled to count the mask rows</source>
        <translation>%1: header height doubled to count the mask rows</translation>
    </message>
    <message>
        <source>%1: header planes set to 1</source>
        <translation>%1: header planes set to 1</translation>
    </message>
    <message>
        <source>%1: unused colour table removed</source>
        <translation>%1: unused colour table removed</translation>
    </message>
    <message>
        <source>%1: missing mask rows added</source>
        <translation>%1: missing mask rows added</translation>
    </message>
    <message>
        <source>%1: alpha made from the mask</source>
        <translation>%1: alpha made from the mask</translation>
    </message>
    <message>
        <source>%1: mask made from the alpha (%2 pixels)</source>
        <translation>%1: mask made from the alpha (%2 pixels)</translation>
    </message>
    <message>
        <source>%1: %2 transparent pixels made black</source>
        <translation>%1: %2 transparent pixels made black</translation>
    </message>
    <message>
        <source>%1: stored at 32 bits, since every colour of its table is in use and none is black</source>
        <translation>%1: stored at 32 bits, since every colour of its table is in use and none is black</translation>
    </message>
    <message>
        <source>PNG-compressed images listed first</source>
        <translation>PNG-compressed images listed first</translation>
    </message>
    <message>
        <source>%1: PNG recompressed at the best compression, saves %2 bytes</source>
        <translation>%1: PNG recompressed at the best compression, saves %2 bytes</translation>
    </message>
    <message>
        <source>%1: stored as PNG, saves %2 bytes</source>
        <translation>%1: stored as PNG, saves %2 bytes</translation>
    </message>
    <message>
        <source>dropped %1, saves %2 bytes</source>
        <translation>dropped %1, saves %2 bytes</translation>
    </message>
    <message>
        <source>width %1 -&gt; %2</source>
        <translation>width %1 -&gt; %2</translation>
    </message>
    <message>
        <source>height %1 -&gt; %2</source>
        <translation>height %1 -&gt; %2</translation>
    </message>
    <message>
        <source>colours %1 -&gt; %2</source>
        <translation>colours %1 -&gt; %2</translation>
    </message>
    <message>
        <source>reserved %1 -&gt; %2</source>
        <translation>reserved %1 -&gt; %2</translation>
    </message>
    <message>
        <source>planes %1 -&gt; %2</source>
        <translation>planes %1 -&gt; %2</translation>
    </message>
    <message>
        <source>bits %1 -&gt; %2</source>
        <translation>bits %1 -&gt; %2</translation>
    </message>
    <message>
        <source>bytes %1 -&gt; %2</source>
        <translation>bytes %1 -&gt; %2</translation>
    </message>
    <message>
        <source>%1: directory entry set from the image (%2)</source>
        <translation>%1: directory entry set from the image (%2)</translation>
    </message>
    <message>
        <source>file header set to an icon&apos;s (reserved 0, type 1)</source>
        <translation>file header set to an icon&apos;s (reserved 0, type 1)</translation>
    </message>
    <message>
        <source>image count set to the %1 images the file holds</source>
        <translation>image count set to the %1 images the file holds</translation>
    </message>
    <message>
        <source>Explorer small icons</source>
        <translation>Explorer small icons</translation>
    </message>
    <message>
        <source>Explorer medium icons</source>
        <translation>Explorer medium icons</translation>
    </message>
    <message>
        <source>Explorer large icons</source>
        <translation>Explorer large icons</translation>
    </message>
    <message>
        <source>Explorer extra large icons</source>
        <translation>Explorer extra large icons</translation>
    </message>
    <message>
        <source>taskbar</source>
        <translation>taskbar</translation>
    </message>
    <message>
        <source>title bar</source>
        <translation>title bar</translation>
    </message>
    <message>
        <source>Alt+Tab</source>
        <translation>Alt+Tab</translation>
    </message>
    <message>
        <source>browser tab</source>
        <translation>browser tab</translation>
    </message>
    <message>
        <source>SVG document too large: more than %1 MiB</source>
        <translation>SVG document too large: more than %1 MiB</translation>
    </message>
    <message>
        <source>Error reading SVG file: broken compression</source>
        <translation>Error reading SVG file: broken compression</translation>
    </message>
    <message>
        <source>Can&apos;t open file for reading</source>
        <translation>Can&apos;t open file for reading</translation>
    </message>
    <message>
        <source>Error reading SVG file: empty document</source>
        <translation>Error reading SVG file: empty document</translation>
    </message>
    <message>
        <source>not an SVG document</source>
        <translation>not an SVG document</translation>
    </message>
    <message>
        <source>Error reading SVG file: %1</source>
        <translation>Error reading SVG file: %1</translation>
    </message>
    <message>
        <source>SVG document too large: more than %1 elements</source>
        <translation>SVG document too large: more than %1 elements</translation>
    </message>
    <message>
        <source>SVG document too deeply nested: more than %1 levels</source>
        <translation>SVG document too deeply nested: more than %1 levels</translation>
    </message>
    <message>
        <source>SVG document refers to an external entity</source>
        <translation>SVG document refers to an external entity</translation>
    </message>
    <message>
        <source>%1 %2x%3 %4bpp %5 png</source>
        <translation>%1 %2x%3 %4bpp %5 png</translation>
    </message>
    <message>
        <source>%1 %2x%3 %4bpp %5 bmp</source>
        <translation>%1 %2x%3 %4bpp %5 bmp</translation>
    </message>
    <message>
        <source>%1: icon, %2 images</source>
        <translation>%1: icon, %2 images</translation>
    </message>
    <message>
        <source>%1: program, %2 icon groups</source>
        <translation>%1: program, %2 icon groups</translation>
    </message>
    <message>
        <source>group %1, language %2</source>
        <translation>group %1, language %2</translation>
    </message>
    <message>
        <source>%1: SVG %2x%3 32bpp</source>
        <translation>%1: SVG %2x%3 32bpp</translation>
    </message>
    <message>
        <source>, view box %1 %2 %3 %4</source>
        <translation>, view box %1 %2 %3 %4</translation>
    </message>
    <message>
        <source>, no size of its own</source>
        <translation>, no size of its own</translation>
    </message>
    <message>
        <source>%1: %2 %3x%4 %5bpp</source>
        <translation>%1: %2 %3x%4 %5bpp</translation>
    </message>
    <message>
        <source>, transparent index %1</source>
        <translation>, transparent index %1</translation>
    </message>
    <message>
        <source>, %1 frames</source>
        <translation>, %1 frames</translation>
    </message>
    <message>
        <source>32 X 32 - 256</source>
        <translation>32 X 32 - 256</translation>
    </message>
    <message>
        <source>48 X 48 - XP</source>
        <translation>48 X 48 - XP</translation>
    </message>
    <message>
        <source>16 X 16 - 16</source>
        <translation>16 X 16 - 16</translation>
    </message>
    <message>
        <source>32 X 32 - XP</source>
        <translation>32 X 32 - XP</translation>
    </message>
    <message>
        <source>48 X 48 - 256</source>
        <translation>48 X 48 - 256</translation>
    </message>
    <message>
        <source>16 X 16 - XP</source>
        <translation>16 X 16 - XP</translation>
    </message>
    <message>
        <source>16 X 16 - 256</source>
        <translation>16 X 16 - 256</translation>
    </message>
    <message>
        <source>24 X 24 - 16</source>
        <translation>24 X 24 - 16</translation>
    </message>
    <message>
        <source>24 X 24 - 256</source>
        <translation>24 X 24 - 256</translation>
    </message>
    <message>
        <source>24 X 24 - XP</source>
        <translation>24 X 24 - XP</translation>
    </message>
    <message>
        <source>32 X 32 - 16</source>
        <translation>32 X 32 - 16</translation>
    </message>
    <message>
        <source>48 X 48 - 16</source>
        <translation>48 X 48 - 16</translation>
    </message>
    <message>
        <source>64 X 64 - XP</source>
        <translation>64 X 64 - XP</translation>
    </message>
    <message>
        <source>72 X 72 - XP</source>
        <translation>72 X 72 - XP</translation>
    </message>
    <message>
        <source>96 X 96 - XP</source>
        <translation>96 X 96 - XP</translation>
    </message>
    <message>
        <source>128 X 128 - XP</source>
        <translation>128 X 128 - XP</translation>
    </message>
    <message>
        <source>256 X 256 - PNG</source>
        <translation>256 X 256 - PNG</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>cannot open %1: %2</translation>
    </message>
    <message>
        <source>not a regular file: %1</source>
        <translation>not a regular file: %1</translation>
    </message>
    <message>
        <source>file too large: %1</source>
        <translation>file too large: %1</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <translation>cannot read %1</translation>
    </message>
    <message>
        <source>cannot create %1: %2</source>
        <translation>cannot create %1: %2</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>cannot write %1</translation>
    </message>
    <message>
        <source>the PNG image&apos;s header is damaged</source>
        <translation>the PNG image&apos;s header is damaged</translation>
    </message>
    <message>
        <source>the PNG image is cut short (no end before the end of the file)</source>
        <translation>the PNG image is cut short (no end before the end of the file)</translation>
    </message>
    <message>
        <source>the bitmap has an old 12-byte header, which icons do not use</source>
        <translation>the bitmap has an old 12-byte header, which icons do not use</translation>
    </message>
    <message>
        <source>the bitmap header runs past the end of the file</source>
        <translation>the bitmap header runs past the end of the file</translation>
    </message>
    <message>
        <source>the bitmap is compressed (compression %1)</source>
        <translation>the bitmap is compressed (compression %1)</translation>
    </message>
    <message>
        <source>the bitmap has %1 bits per pixel</source>
        <translation>the bitmap has %1 bits per pixel</translation>
    </message>
    <message>
        <source>the bitmap is %1 pixels wide</source>
        <translation>the bitmap is %1 pixels wide</translation>
    </message>
    <message>
        <source>the bitmap&apos;s height is %1 (rows top-down or none)</source>
        <translation>the bitmap&apos;s height is %1 (rows top-down or none)</translation>
    </message>
    <message>
        <source>the bitmap is %1 x %2 pixels</source>
        <translation>the bitmap is %1 x %2 pixels</translation>
    </message>
    <message>
        <source>the colour table claims %1 entries</source>
        <translation>the colour table claims %1 entries</translation>
    </message>
    <message>
        <source>the image&apos;s colour rows run past the end of the file</source>
        <translation>the image&apos;s colour rows run past the end of the file</translation>
    </message>
    <message>
        <source>the image&apos;s offset lies beyond the end of the file</source>
        <translation>the image&apos;s offset lies beyond the end of the file</translation>
    </message>
    <message>
        <source>the image&apos;s data is neither a bitmap nor a PNG image</source>
        <translation>the image&apos;s data is neither a bitmap nor a PNG image</translation>
    </message>
    <message>
        <source>the PNG image cannot be decoded (%1)</source>
        <translation>the PNG image cannot be decoded (%1)</translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation>unreadable</translation>
    </message>
    <message>
        <source>%1 x %2, PNG</source>
        <translation>%1 x %2, PNG</translation>
    </message>
    <message>
        <source>%1 x %2</source>
        <translation>%1 x %2</translation>
    </message>
    <message>
        <source>%1 x %2 at %3 bits, PNG</source>
        <translation>%1 x %2 at %3 bits, PNG</translation>
    </message>
    <message>
        <source>%1 x %2 at %3 bits</source>
        <translation>%1 x %2 at %3 bits</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>cannot read %1: %2</translation>
    </message>
    <message>
        <source>no picture type for this file name</source>
        <translation>no picture type for this file name</translation>
    </message>
    <message>
        <source>the picture could not be converted</source>
        <translation>the picture could not be converted</translation>
    </message>
    <message>
        <source>empty format name in the list</source>
        <translation>empty format name in the list</translation>
    </message>
    <message>
        <source>unknown format %1 (use SIZE-DEPTH such as 16-4, 32-8, 48-32, 256-32, or all)</source>
        <translation>unknown format %1 (use SIZE-DEPTH such as 16-4, 32-8, 48-32, 256-32, or all)</translation>
    </message>
    <message>
        <source>no format given</source>
        <translation>no format given</translation>
    </message>
    <message>
        <source>not a PNG image</source>
        <translation>not a PNG image</translation>
    </message>
    <message>
        <source>only 32-bit images are stored as PNG</source>
        <translation>only 32-bit images are stored as PNG</translation>
    </message>
    <message>
        <source>row count differs from the height</source>
        <translation>row count differs from the height</translation>
    </message>
    <message>
        <source>PNG image too large</source>
        <translation>PNG image too large</translation>
    </message>
    <message>
        <source>%1: PNG picture read as an icon, %2 images</source>
        <translation>%1: PNG picture read as an icon, %2 images</translation>
    </message>
    <message>
        <source>the file is a PNG picture, not an icon: Windows shows no icon from it</source>
        <translation>the file is a PNG picture, not an icon: Windows shows no icon from it</translation>
    </message>
    <message>
        <source>the PNG picture made the image of an icon</source>
        <translation>the PNG picture made the image of an icon</translation>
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
    <message>
        <source>As is</source>
        <comment>the picture&apos;s own transparent colour</comment>
        <translation>Keep the picture&apos;s own transparent color</translation>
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
    <message>
        <source>Apply crystal effecting(&amp;ellipse)</source>
        <translation>Apply Crystal Effect (&amp;Ellipse)</translation>
    </message>
    <message>
        <source>Apply crystal effecting(ellipse)</source>
        <translation>Apply the crystal effect (ellipse)</translation>
    </message>
    <message>
        <source>Apply crystal effecting(&amp;round)</source>
        <translation>Apply Crystal Effect (&amp;Round)</translation>
    </message>
    <message>
        <source>Apply crystal effecting(round)</source>
        <translation>Apply the crystal effect (round)</translation>
    </message>
    <message>
        <source>&amp;Apply crystal effecting...</source>
        <translation>&amp;Apply Crystal Effect...</translation>
    </message>
    <message>
        <source>Apply crystal effecting...</source>
        <translation>Apply the crystal effect...</translation>
    </message>
    <message>
        <source>1&amp;6 x 16</source>
        <translation>1&amp;6 x 16</translation>
    </message>
    <message>
        <source>2&amp;0 x 20</source>
        <translation>2&amp;0 x 20</translation>
    </message>
    <message>
        <source>&amp;24 x 24</source>
        <translation>&amp;24 x 24</translation>
    </message>
    <message>
        <source>&amp;32 x 32</source>
        <translation>&amp;32 x 32</translation>
    </message>
    <message>
        <source>4&amp;8 x 48</source>
        <translation>4&amp;8 x 48</translation>
    </message>
    <message>
        <source>6&amp;4 x 64</source>
        <translation>6&amp;4 x 64</translation>
    </message>
    <message>
        <source>&amp;72 x 72</source>
        <translation>&amp;72 x 72</translation>
    </message>
    <message>
        <source>&amp;96 x 96</source>
        <translation>&amp;96 x 96</translation>
    </message>
    <message>
        <source>&amp;128 x 128</source>
        <translation>&amp;128 x 128</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard</source>
        <translation>Copy the selection and put it on the Clipboard</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard</source>
        <translation>Cut the selection and put it on the Clipboard</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Insert Clipboard contents</source>
        <translation>Insert Clipboard contents</translation>
    </message>
    <message>
        <source>Paste to &amp;Fit</source>
        <translation>Paste to &amp;Fit</translation>
    </message>
    <message>
        <source>Paste image at fit the full area</source>
        <translation>Paste the image stretched over the whole image</translation>
    </message>
    <message>
        <source>&amp;Erase</source>
        <translation>&amp;Erase</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Erase</translation>
    </message>
    <message>
        <source>Erase the selection</source>
        <translation>Erase the selection</translation>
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
