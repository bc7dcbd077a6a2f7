<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>EffectListViewItem</name>
    <message numerus="yes">
        <source>%1 times</source>
        <translation><numerusform>%1 time</numerusform><numerusform>%1 times</numerusform></translation>
    </message>
</context>
<context>
    <name>PullEffectLibraryTask</name>
    <message><source>Failed to pull.</source><translation>The effect library could not be loaded from the platform.</translation></message>
</context>
<context>
    <name>PushEffectLibraryTask</name>
    <message><source>Failed to push.</source><translation>The effect library could not be saved to the platform.</translation></message>
    <message><source>Exist latest version.</source><translation>Someone has saved a newer version of the library.</translation></message>
    <message><source>The courseware is editing by an other editor, can&apos;t save.</source><translation>Another editor is working on the library.</translation></message>
</context>
<context>
    <name>EffectTypeWidget</name>
    <message><source>Form</source><translation>Add Effect</translation></message>
    <message><source>渐显</source><translation>Fade In</translation></message>
    <message><source>出现</source><comment>item</comment><translation>Enter</translation></message>
    <message><source>擦出</source><translation>Wipe In</translation></message>
    <message><source>缩放</source><comment>enter</comment><translation>Zoom In</translation></message>
    <message><source>打字效果</source><translation>Typewriter</translation></message>
    <message><source>填空效果</source><translation>Text Fill</translation></message>
    <message><source>闪烁</source><translation>Flash</translation></message>
    <message><source>旋转</source><translation>Spin</translation></message>
    <message><source>移动</source><translation>Move</translation></message>
    <message><source>缩放</source><comment>emphasis</comment><translation>Pop</translation></message>
    <message><source>文本变色</source><translation>Text Color</translation></message>
    <message><source>背景高亮</source><translation>Highlight</translation></message>
    <message><source>加下划线</source><translation>Underline</translation></message>
    <message><source>文本加粗</source><translation>Bold</translation></message>
    <message><source>加删除线</source><translation>Strikethrough</translation></message>
    <message><source>文本斜体</source><translation>Italic</translation></message>
    <message><source>淡出</source><translation>Fade Out</translation></message>
    <message><source>消失</source><translation>Disappear</translation></message>
    <message><source>缩小</source><translation>Zoom Out</translation></message>
    <message><source>出现</source><comment>section</comment><translation>Entrance</translation></message>
    <message><source>强调</source><translation>Emphasis</translation></message>
    <message><source>退出</source><translation>Exit</translation></message>
</context>
<context>
    <name>EffectTimeSettingWidget</name>
    <message><source>Start time</source><translation>Start time</translation></message>
    <message><source>Delete</source><translation>Delete</translation></message>
</context>
<context>
    <name>EffectAdjustTimeDialog</name>
    <message><source>Reset effect time</source><translation>Shift Start Times</translation></message>
    <message><source>effect time point</source><translation>Move the start times</translation></message>
    <message><source>delay</source><translation>later by</translation></message>
    <message><source>forward</source><translation>earlier by</translation></message>
    <message><source>s</source><translation>s</translation></message>
    <message><source>confirm</source><translation>Shift</translation></message>
    <message><source>cancel</source><translation>Cancel</translation></message>
</context>
<context>
    <name>EffectListWidget</name>
    <message><source>timeline</source><translation>Timeline</translation></message>
    <message><source>trigger</source><translation>Triggered</translation></message>
    <message><source>add effect</source><translation>Add Effect</translation></message>
    <message><source>Preview</source><translation>Preview the selected effects</translation></message>
    <message><source>Delete</source><translation>Delete the selected effects</translation></message>
    <message><source>Clear times</source><translation>Clear the start times</translation></message>
    <message><source>Shift times</source><translation>Shift the start times</translation></message>
    <message><source>Setting</source><translation>Settings</translation></message>
    <message><source>Delete effect</source><translation>Delete Effects</translation></message>
    <message><source>Are you sure to delete the effect?</source><translation>Delete the selected effects?</translation></message>
    <message><source>Select an element on the page, then Add Effect animates it.</source><translation>Select an element on the page, then Add Effect animates it.</translation></message>
    <message><source>No effect yet: Add Effect animates what is selected.</source><translation>No effect yet: Add Effect animates what is selected.</translation></message>
    <message><source>Effects that a trigger plays are listed here. Add an effect on the Timeline list and leave it without a time, then give a trigger on the Triggers tab the action Play effect.</source><translation>Effects that a trigger plays are listed here. Add an effect on the Timeline list and leave it without a time, then give a trigger on the Triggers tab the action Play effect.</translation></message>
</context>
<context>
    <name>EffectSettingWidget</name>
    <message><source>content</source><translation>Effect</translation></message>
    <message><source>up</source><translation>Up</translation></message>
    <message><source>down</source><translation>Down</translation></message>
    <message><source>left</source><translation>Left</translation></message>
    <message><source>right</source><translation>Right</translation></message>
    <message><source>clockwise</source><translation>Clockwise</translation></message>
    <message><source>anticlockwise</source><translation>Counterclockwise</translation></message>
    <message><source>letter</source><translation>By letter</translation></message>
    <message><source>word</source><translation>By word</translation></message>
    <message><source>auto reverse</source><translation>Play back again</translation></message>
    <message><source>begin type</source><translation>Starts</translation></message>
    <message><source>end type</source><translation>End point</translation></message>
    <message><source>X</source><translation>X</translation></message>
    <message><source>Y</source><translation>Y</translation></message>
    <message><source>easing curve</source><translation>Easing</translation></message>
    <message><source>line</source><translation>Line</translation></message>
    <message><source>free path</source><translation>Free path</translation></message>
    <message><source>curve</source><translation>Curve</translation></message>
    <message><source>origin</source><translation>From its place</translation></message>
    <message><source>current</source><translation>From where it is</translation></message>
    <message><source>relative</source><translation>Relative</translation></message>
    <message><source>absolute</source><translation>On the page</translation></message>
    <message><source>Linear</source><translation>Linear</translation></message>
    <message><source>In Quad</source><translation>Ease in</translation></message>
    <message><source>Out Quad</source><translation>Ease out</translation></message>
    <message><source>In Out Quad</source><translation>Ease in and out</translation></message>
    <message><source>Start letter</source><translation>First letter</translation></message>
    <message><source>End letter</source><translation>Last letter</translation></message>
    <message><source>S</source><translation>S</translation></message>
    <message><source>E</source><translation>E</translation></message>
    <message><source>Text Range</source><translation>Letters</translation></message>
    <message><source>s</source><translation>s</translation></message>
    <message><source>duration</source><translation>Duration</translation></message>
    <message><source>rotation</source><translation>Angle</translation></message>
    <message><source>hold time</source><translation>Hold</translation></message>
    <message><source>false</source><translation>Off</translation></message>
    <message><source>true</source><translation>Until</translation></message>
    <message><source>repeat</source><translation>Repeat</translation></message>
    <message><source>custom repeat</source><translation>Times</translation></message>
    <message><source>infinite repeat</source><translation>Until the page ends</translation></message>
    <message><source>audio</source><translation>Sound</translation></message>
    <message><source>select..</source><translation>Choose...</translation></message>
    <message><source>none</source><translation>None</translation></message>
    <message><source>custom</source><translation>Own file</translation></message>
    <message><source>Update File</source><translation>Replace File</translation></message>
    <message><source>Upload File</source><translation>Choose File</translation></message>
    <message><source>Upload mp3 files smaller than 2M.</source><translation>Sound files of up to 2 MB as MP3.</translation></message>
    <message><source>Update failed.Please upload mp3 files smaller than 2M.</source><translation>The file was not replaced: as MP3 it is larger than 2 MB.</translation></message>
    <message><source>Upload failed.Please upload mp3 files smaller than 2M.</source><translation>The file was not taken: as MP3 it is larger than 2 MB.</translation></message>
    <message><source>Played only once</source><translation>Play the sound only once</translation></message>
    <message><source>Select Audio Files</source><translation>Choose a Sound</translation></message>
    <message><source>Audio (%1)</source><translation>Sounds (%1)</translation></message>
</context>
<context>
    <name>CompositeEffectTreeWidget</name>
    <message><source>Node</source><translation>Group</translation></message>
    <message><source>Effect</source><translation>Effect</translation></message>
    <message><source>Name cannot contain \.</source><translation>A name cannot contain a backslash.</translation></message>
    <message><source>Name cannot be same.</source><translation>That name is taken here.</translation></message>
    <message><source>New node</source><translation>New Group</translation></message>
    <message><source>Rename ndoe</source><translation>Rename Group</translation></message>
    <message><source>Del node</source><translation>Delete Group</translation></message>
    <message><source>Add effect</source><translation>Add Effect</translation></message>
    <message><source>Rename effect</source><translation>Rename Effect</translation></message>
    <message><source>Del effect</source><translation>Delete Effect</translation></message>
</context>
<context>
    <name>CompositeEffectEdit</name>
    <message><source>Choose an effect to edit it here.</source><translation>Choose an effect in the list to edit it here.</translation></message>
    <message><source>Right-click here and choose Add Effect to build it.</source><translation>Right-click here and choose Add Effect to build it.</translation></message>
    <message><source>Choose an effect under Structure to set it here.</source><translation>Choose an effect under Structure to set it here.</translation></message>
    <message><source>Property</source><translation>Properties</translation></message>
    <message><source>Structure</source><translation>Structure</translation></message>
</context>
<context>
    <name>EffectDirWidget</name>
    <message><source>Published</source><translation>Published</translation></message>
</context>
<context>
    <name>CompositeEffectListWidget</name>
    <message><source>Choose a folder to see its effects.</source><translation>Choose a folder to see its effects.</translation></message>
    <message><source>No effect is published yet. Right-click an effect in another folder and choose Publish.</source><translation>No effect is published yet. Right-click an effect in another folder and choose Publish.</translation></message>
    <message><source>This folder has no effects yet. Right-click here and choose New Effect.</source><translation>This folder has no effects yet. Right-click here and choose New Effect.</translation></message>
    <message><source>CompositeEffect</source><translation>Effect</translation></message>
    <message><source>New</source><translation>New Effect</translation></message>
    <message><source>Rename</source><translation>Rename</translation></message>
    <message><source>Del</source><translation>Delete</translation></message>
    <message><source>Publish</source><translation>Publish</translation></message>
    <message><source>Effect library</source><translation>Effect Library</translation></message>
    <message><source>Invalid effect</source><translation>An effect needs at least one animation before it can be published.</translation></message>
</context>
<context>
    <name>EffectLibraryDialog</name>
    <message><source>Effect Library</source><translation>Effect Library</translation></message>
    <message><source>Dir</source><translation>Folder</translation></message>
</context>
</TS>
