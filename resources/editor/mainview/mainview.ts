<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ReadOnlyGuard</name>
    <message><source>This version is open read-only: it takes no changes.</source><translation>This version is open read-only: it cannot be changed.</translation></message>
</context>
<context>
    <name>EditorMainView</name>
    <message><source>Undo</source><translation>Undo</translation></message>
    <message><source>Redo</source><translation>Redo</translation></message>
    <message><source>Undo %1</source><translation>Undo %1</translation></message>
    <message><source>Redo %1</source><translation>Redo %1</translation></message>
    <message><source>Auto save failed.</source><translation>Automatic save failed.</translation></message>
    <message><source>Auto save finished.</source><translation>Saved automatically.</translation></message>
    <message><source>Backup courseware</source><translation>Back Up Lesson</translation></message>
    <message><source>Finished Restoring.</source><translation>Restored.</translation></message>
    <message><source>Finished backupping.</source><translation>Backed up.</translation></message>
    <message><source>Restored version %1.</source><translation>Version %1 is back, saved as the newest version.</translation></message>
    <message><source>Finished packaging.</source><translation>Packaged: learners get it now if the lesson is published (File &gt; Publish).</translation></message>
    <message><source>Packaging cancelled.</source><translation>Packaging cancelled: learners do not get these changes yet.</translation></message>
    <message><source>A courseware opened for preview is not packaged.</source><translation>A lesson opened for preview is not packaged.</translation></message>
    <message><source>Packaging needs the platform, and this courseware is open offline.</source><translation>Packaging needs the platform, and this lesson is open offline.</translation></message>
    <message><source>Nothing to package: the courseware is packaged as it is.</source><translation>Nothing to package: the lesson is packaged as it is.</translation></message>
    <message><source>Restore Courseware</source><translation>Restore Lesson</translation></message>
    <message><source>Velbor</source><translation>Velbor</translation></message>
    <message><source>[Offline]</source><translation> (local)</translation></message>
    <message><source>Prompt</source><translation>Velbor</translation></message>
    <message><source>Courseware is modified, do you save it?</source><translation>The lesson has unsaved changes. Do you want to save them?</translation></message>
    <message><source>Not Save</source><translation>Don't Save</translation></message>
    <message><source>Finished saving.</source><translation>Saved.</translation></message>
    <message><source>You are editing a new version of the courseware!</source><translation>This lesson was made with a newer editor. Open it anyway?</translation></message>
    <message><source>Unsent Work</source><translation>Unsent Work</translation></message>
    <message><source>The last save of this courseware on this computer, at %1, did not reach the platform, and the platform has a newer version of its own: version %2, changed at %3.

Keep this computer's work to go on with it: the next save puts it on the platform, and version %2 stays among the versions. Keep the platform's version to open that one: the unsent work on this computer is then discarded.</source><translation>The last save of this lesson on this computer, at %1, did not reach the platform, and the platform has a newer version of its own: version %2, changed at %3.

Keep this computer's work to go on with it: the next save puts it on the platform, and version %2 stays among the versions. Keep the platform's version to open that one: the unsent work on this computer is then discarded.</translation></message>
    <message><source>an unknown time</source><translation>an unknown time</translation></message>
    <message><source>Keep This Computer's Work</source><translation>Keep This Computer's Work</translation></message>
    <message><source>Keep the Platform's Version</source><translation>Keep the Platform's Version</translation></message>
    <message><source>Unreadable Work</source><translation>Unreadable Work</translation></message>
    <message><source>The work on this lesson kept on this computer cannot be read, so it cannot be opened.

Open the platform's latest version instead: unless it is empty, the unreadable file is kept in the lesson's folder as %1. Or open nothing, and leave the file as it is.</source><translation>The work on this lesson kept on this computer cannot be read, so it cannot be opened.

Open the platform's latest version instead: unless it is empty, the unreadable file is kept in the lesson's folder as %1. Or open nothing, and leave the file as it is.</translation></message>
    <message><source>Open the Platform's Version</source><translation>Open the Platform's Version</translation></message>
    <message><source>Open Nothing</source><translation>Open Nothing</translation></message>
    <message><source>This version is open read-only: it takes no changes.</source><translation>This version is open read-only: it cannot be changed.</translation></message>
    <message><source>The latest version</source><translation>The latest version</translation></message>
    <message><source>Version %1</source><translation>Version %1</translation></message>
    <message><source>%1, opened to be looked at: it takes no changes. To work on it, restore it from the versions.</source><translation>%1, opened read-only: it cannot be changed here. To work on it, restore it in Versions.</translation></message>
    <message><source>%1 (%2, read-only)</source><translation>%1 (%2, read-only)</translation></message>
    <message><source>Online preview</source><translation>Preview on a Phone</translation></message>
    <message><source>Courseware is not packaged, do you package it.</source><translation>The lesson has changes that are not packaged yet. Package it now?</translation></message>
    <message><source>Succeed in kicking current editor.</source><translation>The other editor was signed out of this lesson.</translation></message>
    <message><source>Failed to kick current editor.</source><translation>The other editor could not be signed out.</translation></message>
    <message><source>Nobody else is editing this courseware.</source><translation>Nobody else is editing this lesson.</translation></message>
    <message><source>(Editor: </source><translation>(being edited by </translation></message>
    <message><source>anonymous</source><translation>someone unknown</translation></message>
    <message><source>Someone else</source><translation>Someone else</translation></message>
    <message><source>%1 is editing this courseware, so the platform takes no save from here. To work on it here, use File &gt; Sign Out the Other Editor.</source><translation>%1 is editing this lesson, so your changes here cannot be saved. To work on it here, use File &gt; Sign Out the Other Editor.</translation></message>
    <message><source>Package Courseware</source><translation>Package the Lesson</translation></message>
    <message><source>Video Courseware Options</source><translation>Video Lesson</translation></message>
    <message><source>Auto Create Courseware</source><translation>Making the Video Lesson</translation></message>
    <message><source>%1.%2Page</source><translation>%1.%2</translation></message>
    <message><source>,</source><comment>between page labels</comment><translation>, </translation></message>
    <message><source>Can't package, some pages' durations are less than 2s.</source><translation>These pages are shorter than 2 seconds, so the lesson cannot be packaged:</translation></message>
    <message><source>Some pages are no content, are you sure to package courseware?</source><translation>These pages are empty. Package the lesson anyway?</translation></message>
    <message><source>Are you sure to package for some elements are hidden?They won't ouput.</source><translation>These pages have hidden elements, which will not be published. Package anyway?</translation></message>
    <message><source>some widgets not have exercises.</source><translation>These pages have widgets without exercises:</translation></message>
    <message><source>Select backup dir</source><translation>Choose an Empty Folder for the Backup</translation></message>
    <message><source>Backup</source><translation>Back Up</translation></message>
    <message><source>Dir can't contain files.</source><translation>The folder must not contain any files.</translation></message>
    <message><source>Select courseware dir</source><translation>Choose the Folder of a Backup</translation></message>
    <message><source>Restore</source><translation>Restore</translation></message>
    <message><source>The dir doesn't contain courseware files.</source><translation>This folder holds no lesson backup.</translation></message>
</context>
<context>
    <name>CoursewareSession</name>
    <message><source>Prompt</source><translation>Velbor</translation></message>
    <message><source>New Courseware</source><translation>New Lesson</translation></message>
    <message><source>Open Courseware</source><translation>Open Lesson</translation></message>
    <message><source>Save Courseware</source><translation>Save Lesson</translation></message>
    <message><source>Failed to save.</source><translation>The lesson could not be saved.</translation></message>
    <message><source>The courseware's folder cannot be made.</source><translation>The lesson's folder cannot be created.</translation></message>
    <message><source>The last save of this courseware did not reach the platform. The newer work kept on this computer has been opened; save it to send it.</source><translation>The last save of this lesson did not reach the platform. The newer work kept on this computer has been opened: save it to send it to the platform.</translation></message>
    <message><source>The courseware file is damaged and cannot be opened.</source><translation>The lesson file is damaged and cannot be opened. It has been left as it is.</translation></message>
</context>
<context>
    <name>EditorView</name>
    <message><source>Failed to add files.</source><translation>The files could not be added.</translation></message>
    <message><source>Insert PPT</source><translation>Insert Presentation</translation></message>
    <message><source>List</source><translation>Pages and Layers</translation></message>
    <message><source>Edit</source><translation>Canvas</translation></message>
    <message><source>Page</source><translation>Page</translation></message>
    <message><source>Timeline</source><translation>Timeline</translation></message>
    <message><source>change to edit mode</source><translation>Edit mode</translation></message>
    <message><source>change to preview mode</source><translation>Preview mode</translation></message>
    <message><source>Invalid time</source><translation>No page is shown at that time.</translation></message>
    <message><source>Add summary page</source><translation>Add Summary Page</translation></message>
    <message><source>Operation error, summary control has already existed!</source><translation>The lesson already has a summary page.</translation></message>
    <message><source>this page has a drag drop exercise already.</source><translation>This page already has a drag-and-drop exercise.</translation></message>
    <message><source>this page has a widget exercise already.</source><translation>This page already has a widget exercise.</translation></message>
    <message><source>Select Image Files</source><translation>Choose Pictures</translation></message>
    <message><source>Images (</source><translation>Pictures (</translation></message>
    <message><source>Select Media Files</source><translation>Choose Media Files</translation></message>
    <message><source>Media (</source><translation>Media (</translation></message>
    <message><source>Add files</source><translation>Add Files</translation></message>
    <message><source>Too large gif have been selected, please select the gif within 5M.</source><translation>GIF pictures can be at most 5 MB.</translation></message>
    <message><source>Too large pictures have been selected, please select the picture within 5M.</source><translation>Pictures can be at most 5 MB.</translation></message>
    <message><source>Select PPT file or html dir</source><translation>Choose a Presentation or the Folder of an Exported One</translation></message>
    <message><source>Presentations (*.pptx *.ppt *.odp index.html)</source><translation>Presentations and exported ones (*.pptx *.ppt *.odp index.html)</translation></message>
    <message><source>Not a presentation file.</source><translation>This is not a presentation: choose a .pptx, .ppt or .odp file, or the folder of an exported presentation.</translation></message>
    <message><source>Velbor</source><translation>Velbor</translation></message>
    <message><source>Invalid ppt html dir.</source><translation>This folder holds no exported presentation (index.html and data).</translation></message>
    <message><source>Failed to create ppt zip.</source><translation>The presentation could not be packed for conversion.</translation></message>
    <message><source>Too large audio have been selected, please select the audio within 50MB.</source><comment>Utility</comment><translation>Audio files can be at most 50 MB.</translation></message>
    <message><source>Too large video have been selected, please select the video within 1GB.</source><comment>Utility</comment><translation>Video files can be at most 1 GB.</translation></message>
</context>
<context>
    <name>EditorToolBar</name>
    <message><source>Save</source><translation>Save</translation></message>
    <message><source>Undo</source><translation>Undo</translation></message>
    <message><source>Redo</source><translation>Redo</translation></message>
    <message><source>Text</source><translation>Text</translation></message>
    <message><source>Shape</source><translation>Shapes and Lines</translation></message>
    <message><source>Table</source><translation>Table</translation></message>
    <message><source>Picture</source><translation>Picture</translation></message>
    <message><source>Media</source><translation>Audio and Video</translation></message>
    <message><source>control library</source><translation>Controls</translation></message>
    <message><source>Insert Widget</source><translation>Exercises and Widgets</translation></message>
    <message><source>PPT component</source><translation>Presentation</translation></message>
    <message><source>Resource Library</source><translation>Resource Library</translation></message>
    <message><source>Preview</source><translation>Preview</translation></message>
</context>
<context>
    <name>EditorMenuBar</name>
    <message><source>Video</source><comment>file type</comment><translation>Video</translation></message>
    <message><source>Download Primary Medias</source><comment>title</comment><translation>Download Narration and Video</translation></message>
    <message><source>Only a courseware opened from the platform has this.</source><translation>Only a lesson opened from the platform has this.</translation></message>
    <message><source>No courseware is open.</source><translation>No lesson is open.</translation></message>
    <message><source>No courseware has been opened yet.</source><translation>No lesson has been opened yet.</translation></message>
    <message><source>There are no pages to find.</source><translation>There are no pages to find.</translation></message>
    <message><source>There is no page to insert into.</source><translation>There is no page to insert into: add a page first.</translation></message>
    <message><source>A dynamic panel's page cannot hold another dynamic panel.</source><translation>A page of a dynamic panel cannot hold another dynamic panel.</translation></message>
    <message><source>The variables open from a page, and there is none.</source><translation>Variables open from a page, and this lesson has none.</translation></message>
    <message><source>A template has no such step.</source><translation>A template is published, not packaged or played.</translation></message>
    <message><source>Every change is saved.</source><translation>There are no unsaved changes.</translation></message>
    <message><source>A version opened to be looked at cannot be changed or sent.</source><translation>A version opened to be looked at cannot be changed or sent.</translation></message>
    <message><source>Your account may not export videos.</source><translation>Your account may not export videos.</translation></message>
    <message><source>The courseware is packaged as it stands.</source><translation>The lesson is already packaged as it stands.</translation></message>
    <message><source>The narration and video have not been packaged for download yet.</source><translation>The narration and video have not been packaged for download yet.</translation></message>
    <message><source>This story has no narration or video.</source><translation>This story has no narration or video.</translation></message>
    <message><source>There is no step to undo.</source><translation>There is no step to undo.</translation></message>
    <message><source>There is no undone step to redo.</source><translation>There is no undone step to redo.</translation></message>
    <message><source>Export as video</source><translation>Export as Video</translation></message>
    <message><source>Open video location</source><translation>Show in Folder</translation></message>
    <message><source>Succeed in exporting as video.</source><translation>The video has been exported.</translation></message>
    <message><source>File(&amp;F)</source><translation>&amp;File</translation></message>
    <message><source>Open</source><translation>Open…</translation></message>
    <message><source>Recent Coursewares</source><translation>Open Recent</translation></message>
    <message><source>Save</source><translation>Save</translation></message>
    <message><source>Backup and recovery</source><translation>Backup and Restore</translation></message>
    <message><source>Backup and recovery online</source><translation>Versions on the Platform…</translation></message>
    <message><source>Backup to local</source><translation>Back Up to a Folder…</translation></message>
    <message><source>Restore from local</source><translation>Restore from a Folder…</translation></message>
    <message><source>Export</source><translation>Export</translation></message>
    <message><source>Export Video</source><translation>Export as Video…</translation></message>
    <message><source>Package</source><translation>Package</translation></message>
    <message><source>Publish template</source><translation>Publish Template</translation></message>
    <message><source>Publish</source><translation>Publish…</translation></message>
    <message><source>View in player</source><translation>View in Player</translation></message>
    <message><source>Download Primary Medias</source><translation>Download Narration and Video…</translation></message>
    <message><source>Primary medias downloaded to %1.</source><translation>The narration and video are in %1.</translation></message>
    <message><source>Kick Editor</source><translation>Sign Out the Other Editor</translation></message>
    <message><source>Exit</source><translation>Quit</translation></message>
    <message><source>Edit(&amp;E)</source><translation>&amp;Edit</translation></message>
    <message><source>Undo</source><translation>Undo</translation></message>
    <message><source>Redo</source><translation>Redo</translation></message>
    <message><source>Find</source><translation>Go to Time…</translation></message>
    <message><source>Insert(&amp;I)</source><translation>&amp;Insert</translation></message>
    <message><source>Text</source><translation>Text</translation></message>
    <message><source>Shape</source><translation>Shapes and Lines</translation></message>
    <message><source>Table</source><translation>Table</translation></message>
    <message><source>Image</source><translation>Picture…</translation></message>
    <message><source>Media</source><translation>Audio and Video</translation></message>
    <message><source>Audio</source><translation>Audio…</translation></message>
    <message><source>Video</source><translation>Video…</translation></message>
    <message><source>Surface</source><translation>Video Surface</translation></message>
    <message><source>Control</source><translation>Controls</translation></message>
    <message><source>DynamicPanel</source><translation>Dynamic Panel</translation></message>
    <message><source>Oral</source><translation>Oral Item</translation></message>
    <message><source>TextInput</source><translation>Text Input</translation></message>
    <message><source>NumberInput</source><translation>Number Input</translation></message>
    <message><source>RadioBox</source><translation>Radio Button</translation></message>
    <message><source>CheckBox</source><translation>Check Box</translation></message>
    <message><source>Component</source><translation>Exercises and Widgets</translation></message>
    <message><source>WidgetExercise</source><translation>Widget Exercise</translation></message>
    <message><source>DragDropExercise</source><translation>Drag-and-Drop Exercise</translation></message>
    <message><source>SummaryPage</source><translation>Summary Page</translation></message>
    <message><source>Wordpad</source><translation>Wordpad</translation></message>
    <message><source>PPT</source><translation>Presentation…</translation></message>
    <message><source>Setting(&amp;S)</source><translation>&amp;Settings</translation></message>
    <message><source>Hide effect tips</source><translation>Hide Effect Badges</translation></message>
    <message><source>Show effect tips</source><translation>Show Effect Badges</translation></message>
    <message><source>Data Cache</source><translation>Data Cache…</translation></message>
    <message><source>Video compress</source><translation>Video Compression…</translation></message>
    <message><source>Tools(&amp;T)</source><translation>&amp;Tools</translation></message>
    <message><source>Local Preview</source><translation>Preview</translation></message>
    <message><source>Online Preview</source><translation>Preview on a Phone…</translation></message>
    <message><source>Window(&amp;W)</source><translation>&amp;Window</translation></message>
    <message><source>Knowledge Point</source><translation>Knowledge Points</translation></message>
    <message><source>Page List</source><translation>Pages</translation></message>
    <message><source>Page Settings</source><translation>Settings Panel</translation></message>
    <message><source>Variable</source><translation>Variables…</translation></message>
    <message><source>Resource Library</source><translation>Resource Library</translation></message>
    <message><source>Effect Library</source><translation>Effect Library</translation></message>
    <message><source>Help(&amp;H)</source><translation>&amp;Help</translation></message>
    <message><source>Shortcut</source><translation>Keyboard Shortcuts</translation></message>
    <message><source>Update</source><translation>Check for Updates –</translation></message>
</context>
<context>
    <name>ControlTypeWidget</name>
    <message><source>DynamicPanel</source><translation>Dynamic Panel</translation></message>
    <message><source>Oral</source><translation>Oral Item</translation></message>
    <message><source>InputText</source><translation>Text Input</translation></message>
    <message><source>digitalInput</source><translation>Number Input</translation></message>
    <message><source>radioButton</source><translation>Radio Button</translation></message>
    <message><source>checkBox</source><translation>Check Box</translation></message>
</context>
<context>
    <name>MediaTypeWidget</name>
    <message><source>Audio</source><translation>Audio</translation></message>
    <message><source>Video</source><translation>Video</translation></message>
    <message><source>Video Surface</source><translation>Video Surface</translation></message>
</context>
<context>
    <name>PreviewTypeWidget</name>
    <message><source>PC</source><translation>Computer</translation></message>
    <message><source>Mobile</source><translation>Phone</translation></message>
</context>
<context>
    <name>WidgetTypeWidget</name>
    <message><source>Exercise</source><translation>Widget Exercise</translation></message>
    <message><source>SummaryControl</source><translation>Summary Page</translation></message>
    <message><source>DragDropExercise</source><translation>Drag-and-Drop Exercise</translation></message>
    <message><source>Wordpad</source><translation>Wordpad</translation></message>
</context>
<context>
    <name>TableTemplateWidget</name>
    <message><source>Normal</source><translation>Plain</translation></message>
    <message><source>Row</source><translation>Header Row</translation></message>
    <message><source>Column</source><translation>Header Column</translation></message>
    <message><source>Row Column</source><translation>Both Headers</translation></message>
</context>
<context>
    <name>ShapeSelectorWidget</name>
    <message><source>Form</source><translation>Shapes</translation></message>
    <message><source>Shape</source><translation>Shapes</translation></message>
    <message><source>Line</source><translation>Lines</translation></message>
    <message><source>rect</source><translation>Rectangle</translation></message>
    <message><source>roundRect</source><translation>Rounded Rectangle</translation></message>
    <message><source>circle</source><translation>Ellipse</translation></message>
    <message><source>triangle</source><translation>Triangle</translation></message>
    <message><source>circleHint</source><translation>Round Callout</translation></message>
    <message><source>roundRectHint</source><translation>Callout</translation></message>
    <message><source>bidirectionalArrow</source><translation>Double Arrow</translation></message>
    <message><source>arrow</source><translation>Arrow</translation></message>
    <message><source>star</source><translation>Star</translation></message>
    <message><source>line</source><translation>Line</translation></message>
    <message><source>oneArrowLine</source><translation>Arrow Line</translation></message>
    <message><source>twoArrowLine</source><translation>Double Arrow Line</translation></message>
    <message><source>oneSegmentLine</source><translation>Elbow Connector</translation></message>
    <message><source>twoSegmentLine</source><translation>Double Elbow Connector</translation></message>
    <message><source>lineSegment</source><translation>Polyline</translation></message>
    <message><source>arc</source><translation>Arc</translation></message>
    <message><source>oneArrowArc</source><translation>Arrow Arc</translation></message>
    <message><source>twoArrowArc</source><translation>Double Arrow Arc</translation></message>
    <message><source>bracket</source><translation>Bracket</translation></message>
</context>
<context>
    <name>FindDialog</name>
    <message><source>FindPage</source><translation>Go to Time</translation></message>
    <message><source>time</source><translation>Time</translation></message>
    <message><source>confirm</source><translation>Go</translation></message>
    <message><source>cancel</source><translation>Cancel</translation></message>
</context>
<context>
    <name>OnlinePreviewDialog</name>
    <message><source>Moblie Preview</source><translation>Preview on a Phone</translation></message>
    <message><source>Preview it with the demo app scan picture</source><translation>Scan the code with the player app to preview.</translation></message>
</context>
<context>
    <name>ShortcutSettingWidget</name>
    <message><source>Shortcut</source><translation>Keyboard Shortcuts</translation></message>
    <message><source>Function</source><translation>Function</translation></message>
    <message><source>Close</source><translation>Close</translation></message>
    <message><source>GroupEdit</source><translation>Editing</translation></message>
    <message><source>GroupElements</source><translation>Elements</translation></message>
    <message><source>GroupEffects</source><translation>Effects and Media</translation></message>
    <message><source>GroupUndo</source><translation>Undo and Redo</translation></message>
    <message><source>GroupPlay</source><translation>Playing and Pages</translation></message>
    <message><source>GroupView</source><translation>View and Timeline</translation></message>
    <message><source>Copy</source><translation>Copy</translation></message>
    <message><source>Cut</source><translation>Cut</translation></message>
    <message><source>Paste</source><translation>Paste</translation></message>
    <message><source>Save</source><translation>Save</translation></message>
    <message><source>Group</source><translation>Group</translation></message>
    <message><source>CancelGroup</source><translation>Ungroup</translation></message>
    <message><source>SelectAll</source><translation>Select All</translation></message>
    <message><source>MultiSelect</source><translation>Add to Selection</translation></message>
    <message><source>Lock</source><translation>Lock</translation></message>
    <message><source>Unlock</source><translation>Unlock</translation></message>
    <message><source>AltCopy</source><translation>Duplicate</translation></message>
    <message><source>ShiftLine</source><translation>Straight Line</translation></message>
    <message><source>ShiftMove</source><translation>Move in a Straight Line</translation></message>
    <message><source>SetEffectTime</source><translation>Set Effect Time</translation></message>
    <message><source>NewEffectAndSetTime</source><translation>New Effect at This Time</translation></message>
    <message><source>SplitMediaTo</source><translation>Split Media Here</translation></message>
    <message><source>Undo</source><translation>Undo</translation></message>
    <message><source>Redo</source><translation>Redo</translation></message>
    <message><source>Play/Pause</source><translation>Play or Pause</translation></message>
    <message><source>Back5S</source><translation>Back 5 Seconds</translation></message>
    <message><source>Forward5S</source><translation>Forward 5 Seconds</translation></message>
    <message><source>PrevPage</source><translation>Previous Page</translation></message>
    <message><source>NextPage</source><translation>Next Page</translation></message>
    <message><source>ShowEffectTips</source><translation>Show Effect Badges</translation></message>
    <message><source>HideEffectTips</source><translation>Hide Effect Badges</translation></message>
    <message><source>FindPage</source><translation>Go to Time</translation></message>
    <message><source>New Knowledge Point</source><translation>New Knowledge Point</translation></message>
    <message><source>Command+C</source><translation>Ctrl+C</translation></message>
    <message><source>Command+X</source><translation>Ctrl+X</translation></message>
    <message><source>Command+V</source><translation>Ctrl+V</translation></message>
    <message><source>Command+S</source><translation>Ctrl+S</translation></message>
    <message><source>Command+G</source><translation>Ctrl+G</translation></message>
    <message><source>Alt+Command+G</source><translation>Ctrl+Alt+G</translation></message>
    <message><source>Command+A</source><translation>Ctrl+A</translation></message>
    <message><source>Command+Element</source><translation>Ctrl+Click</translation></message>
    <message><source>Command+L</source><translation>Ctrl+L</translation></message>
    <message><source>AlT+Command+L</source><translation>Ctrl+Alt+L</translation></message>
    <message><source>ALT+MOVE</source><translation>Alt+Drag</translation></message>
    <message><source>Shift+Line</source><translation>Shift+Draw</translation></message>
    <message><source>Shift+Move</source><translation>Shift+Drag</translation></message>
    <message><source>Command+2</source><translation>Ctrl+2</translation></message>
    <message><source>Command+3</source><translation>Ctrl+3</translation></message>
    <message><source>Command+4</source><translation>Ctrl+4</translation></message>
    <message><source>Command+Z</source><translation>Ctrl+Z</translation></message>
    <message><source>Shift+Command+Z</source><translation>Ctrl+Shift+Z</translation></message>
    <message><source>espace</source><translation>Space</translation></message>
    <message><source>Left</source><translation>Left</translation></message>
    <message><source>Right</source><translation>Right</translation></message>
    <message><source>Up</source><translation>Up</translation></message>
    <message><source>Down</source><translation>Down</translation></message>
    <message><source>Command+E</source><translation>Ctrl+E</translation></message>
    <message><source>Alt+Command+E</source><translation>Ctrl+Alt+E</translation></message>
    <message><source>Command+F</source><translation>Ctrl+F</translation></message>
    <message><source>Command+0</source><translation>Ctrl+0</translation></message>
</context>
</TS>
