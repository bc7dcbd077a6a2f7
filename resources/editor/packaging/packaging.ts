<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TaskProgressDialog</name>
    <message><source>Cancel</source><translation>Cancel</translation></message>
</context>
<context>
    <name>NewCoursewareDialog</name>
    <message><source>Select Courseware Template</source><translation>Choose a Template</translation></message>
    <message><source>Create</source><translation>Create</translation></message>
    <message><source>Pages 16:9</source><translation>Landscape pages (16:9)</translation></message>
    <message><source>Pages 9:16</source><translation>Portrait pages (9:16)</translation></message>
    <message><source>Video courseware</source><translation>Video lesson</translation></message>
</context>
<context>
    <name>OpenCoursewareTask</name>
    <message><source>Open...</source><translation>Opening...</translation></message>
    <message><source>Restore...</source><translation>Restoring the narration on the platform...</translation></message>
    <message><source>Failed to open.</source><translation>The lesson could not be opened.</translation></message>
    <message><source>Invalid coursewre id.</source><translation>The lesson id is not valid.</translation></message>
    <message><source>Can&apos;t open courseware file.</source><translation>The lesson file cannot be read.</translation></message>
    <message><source>Can&apos;t open courseware file.</source><comment>the platform&apos;s</comment><translation>The platform&apos;s copy of the lesson cannot be read.</translation></message>
    <message><source>Can&apos;t open courseware file.</source><comment>the template</comment><translation>The lesson&apos;s template cannot be read.</translation></message>
    <message><source>Not opened.</source><translation>The lesson was not opened.</translation></message>
    <message><source>Can&apos;t copy the primary media file.</source><translation>The narration file could not be copied.</translation></message>
</context>
<context>
    <name>SaveCoursewareTask</name>
    <message><source>Saving...</source><translation>Saving...</translation></message>
    <message><source>Failed to save.</source><translation>The lesson could not be saved.</translation></message>
    <message><source>Failed to save.</source><comment>kept on this computer</comment><translation>The lesson was saved on this computer but not on the platform.</translation></message>
    <message><source>The work is kept on this computer and goes to the platform with the next save.</source><translation>It will be sent to the platform with the next save.</translation></message>
    <message><source>can&apos;t find the local resource</source><translation>A file of the lesson is missing on this computer.</translation></message>
    <message><source>The courseware is editing by an other editor, can&apos;t save.</source><translation>Someone else is editing it. To save here, first use File &gt; Sign Out the Other Editor.</translation></message>
</context>
<context>
    <name>BackupCoursewareTask</name>
    <message><source>Backup......</source><translation>Backing up...</translation></message>
    <message><source>Can&apos;t write content xml to disk</source><translation>The lesson file could not be written.</translation></message>
    <message><source>Can&apos;t back up the resource %1.</source><translation>The file %1 could not be backed up.</translation></message>
</context>
<context>
    <name>RestoreCoursewareTask</name>
    <message><source>Restore......</source><translation>Restoring...</translation></message>
    <message><source>The courseware dir is not exist.</source><translation>The backup folder does not exist.</translation></message>
    <message><source>Can&apos;t open courseware file.</source><translation>The backup&apos;s lesson file cannot be read.</translation></message>
    <message><source>Can&apos;t restore the resource %1.</source><translation>The file %1 could not be restored.</translation></message>
</context>
<context>
    <name>TranscodeMediaTask</name>
    <message><source>Can&apos;t convert.</source><translation>The media file could not be converted.</translation></message>
    <message><source>Can&apos;t get media info.</source><translation>The media file cannot be read.</translation></message>
</context>
<context>
    <name>SaveMediaTask</name>
    <message><source>Can&apos;t convert.</source><translation>The media file could not be converted.</translation></message>
    <message><source>Can&apos;t get media info.</source><translation>The media file cannot be read.</translation></message>
    <message><source>Failed to save as the file.</source><translation>The file could not be saved.</translation></message>
</context>
<context>
    <name>LessonFontsTask</name>
    <message><source>Download fonts...</source><translation>Downloading fonts...</translation></message>
</context>
<context>
    <name>PackageCoursewareTask</name>
    <message><source>Package...</source><translation>Packaging...</translation></message>
    <message><source>Convert medias...</source><translation>Converting videos...</translation></message>
    <message><source>Combine primary medias...</source><translation>Combining the narration...</translation></message>
    <message><source>Upload primary medias...</source><translation>Uploading the narration...</translation></message>
    <message><source>Download fonts...</source><translation>Downloading fonts...</translation></message>
    <message><source>Subset fonts...</source><translation>Preparing fonts...</translation></message>
    <message><source>Upload resources...</source><translation>Uploading files...</translation></message>
    <message><source>Handle pronunciation resources...</source><translation>Fetching pronunciations...</translation></message>
    <message><source>Merge media...</source><translation>Merging the narration...</translation></message>
    <message><source>Failed to package.</source><translation>The lesson could not be packaged.</translation></message>
    <message><source>Failed to save template.</source><translation>The template could not be saved.</translation></message>
</context>
<context>
    <name>SimplyPackageCoursewareTask</name>
    <message><source>Failed to package.</source><translation>The platform could not package the lesson.</translation></message>
    <message><source>Failed to package, can&apos;t get media info.</source><translation>The platform could not read the lesson&apos;s media.</translation></message>
    <message><source>Failed to package, can&apos;t make media slices.</source><translation>The platform could not cut the lesson&apos;s media.</translation></message>
    <message><source>Failed to package, can&apos;t convert media.</source><translation>The platform could not convert the lesson&apos;s media.</translation></message>
</context>
<context>
    <name>MergeCoursewareTask</name>
    <message><source>Failed to merge.</source><translation>The platform could not merge the narration.</translation></message>
</context>
<context>
    <name>MergeStoryMediaTask</name>
    <message><source>Failed to combine media.</source><translation>The narration could not be combined.</translation></message>
</context>
<context>
    <name>TranscodeCoursewareVideosTask</name>
    <message><source>Can&apos;t convert media file.</source><translation>A video could not be converted.</translation></message>
</context>
<context>
    <name>GetUserSignTask</name>
    <message><source>getting user sign...</source><translation>Checking your access...</translation></message>
    <message><source>Failed to get user sign.</source><translation>Your access to this lesson could not be checked.</translation></message>
    <message><source>Get user sign failed 1</source><translation>The platform granted no access to this lesson.</translation></message>
    <message><source>Get user sign failed 2</source><translation>The platform refused access to this lesson.</translation></message>
</context>
<context>
    <name>CoursewareVersionsDialog</name>
    <message><source>Backup &amp; Restore Online</source><translation>Versions on the Platform</translation></message>
    <message><source>Name</source><translation>Name</translation></message>
    <message><source>Type</source><translation>Kind</translation></message>
    <message><source>User</source><translation>Saved by</translation></message>
    <message><source>Date</source><translation>Date</translation></message>
    <message><source>View</source><translation>View</translation></message>
    <message><source>Restore</source><translation>Restore</translation></message>
    <message><source>Cancel</source><translation>Close</translation></message>
    <message><source>Automatic Backup</source><translation>Auto-save</translation></message>
    <message><source>Manual Preservation</source><translation>Manual</translation></message>
    <message><source>Can&apos;t get version list.</source><translation>The list of versions could not be loaded.</translation></message>
    <message><source>Restore Courseware</source><translation>Restore Lesson</translation></message>
    <message><source>Are you sure to restore this version?</source><translation>Replace the open lesson with this version?</translation></message>
</context>
<context>
    <name>ExportVideoTask</name>
    <message><source>Exporting video....</source><translation>Exporting the video...</translation></message>
    <message><source>Failed to open output file.</source><translation>The video file could not be created.</translation></message>
    <message><source>The maker is over early.</source><translation>The video ended before the story did.</translation></message>
    <message><source>The courseware has no story.</source><translation>The lesson has no story to export.</translation></message>
</context>
<context>
    <name>ConvertPPTTask</name>
    <message><source>Converting ppt...</source><translation>Converting the presentation...</translation></message>
    <message><source>Failed to convert ppt, can&apos;t open the local file.</source><translation>The presentation file cannot be opened.</translation></message>
    <message><source>Failed to convert ppt.</source><translation>The presentation could not be converted.</translation></message>
</context>
<context>
    <name>GetPronunciationsTask</name>
    <message><source>Failed to request pronunciation.</source><translation>The pronunciations could not be fetched.</translation></message>
</context>
<context>
    <name>LibraryDialog</name>
    <message><source>Tool(&amp;T)</source><translation>&amp;Platform</translation></message>
    <message><source>Merge</source><translation>Merge with Platform's Copy</translation></message>
    <message><source>Forced Pull</source><translation>Replace with Platform's Copy</translation></message>
    <message><source>Push</source><translation>Save to Platform</translation></message>
    <message><source>Forced Push</source><translation>Overwrite Platform's Copy</translation></message>
    <message><source>Pull</source><translation>Replace with Platform's Copy</translation></message>
    <message><source>Local changes will be lost, are you sure to pull?</source><translation>Your changes that are not on the platform yet will be lost. Replace the library with the platform's copy?</translation></message>
    <message><source>Pulled.</source><translation>The library is replaced with the platform's copy.</translation></message>
    <message><source>Nothing newer to pull.</source><translation>The platform has no newer copy; the library stays as it is.</translation></message>
    <message><source>Failed to pull.</source><translation>The platform's copy could not be loaded.</translation></message>
    <message><source>Merged.</source><translation>The platform's copy is merged into the library.</translation></message>
    <message><source>Nothing newer to merge.</source><translation>The platform has no newer copy to merge.</translation></message>
    <message><source>Failed to merge.</source><translation>The platform's copy could not be merged.</translation></message>
    <message><source>Pushed.</source><translation>The library is saved to the platform.</translation></message>
    <message><source>Failed to push.</source><translation>The library could not be saved to the platform.</translation></message>
    <message><source>Prompt</source><translation>Close Library</translation></message>
    <message><source>Someone task is running, are you sure to terminate?</source><translation>A task is still running. Stop it and close?</translation></message>
    <message><source>Local has been changed, do you upload immediately?</source><translation>The library has changes that are not on the platform yet. Save them there now?</translation></message>
</context>
<context>
    <name>LibraryDirWidgetBase</name>
    <message><source>New</source><translation>New Folder</translation></message>
    <message><source>Rename</source><translation>Rename</translation></message>
    <message><source>Del</source><translation>Delete</translation></message>
    <message><source>Import</source><translation>Import Folder...</translation></message>
    <message><source>Dir</source><translation>Folder</translation></message>
    <message><source>There are no folders yet. Right-click here and choose New Folder.</source><translation>There are no folders yet. Right-click here and choose New Folder.</translation></message>
    <message><source>There are no folders yet.</source><translation>There are no folders yet.</translation></message>
    <message><source>Name cannot contain \.</source><translation>A folder name cannot contain a backslash.</translation></message>
    <message><source>Name cannot be same.</source><translation>Another folder here already has this name.</translation></message>
</context>
</TS>
