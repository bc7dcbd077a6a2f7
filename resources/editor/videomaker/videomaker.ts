<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MakerMainView</name>
    <message><source>Sample</source><translation>Sample</translation></message>
</context>
<context>
    <name>MakerMenuBar</name>
    <message><source>File(&amp;F)</source><translation>&amp;File</translation></message>
    <message><source>Exit</source><translation>Quit</translation></message>
    <message><source>Account(&amp;A)</source><translation>&amp;Account</translation></message>
    <message><source>Change</source><translation>Switch Account...</translation></message>
    <message><source>Help(&amp;H)</source><translation>&amp;Help</translation></message>
    <message><source>Update</source><translation>Check for Updates –</translation></message>
</context>
<context>
    <name>SelectCoursewareLibraryWidget</name>
    <message><source>Step1: select a courseware library</source><translation>Step 1: Choose a lesson library</translation></message>
    <message><source>Search</source><translation>Search</translation></message>
    <message><source>No library, create?</source><translation>No library yet? Create one</translation></message>
    <message><source>Next</source><translation>Next</translation></message>
    <message><source>Input library name or id</source><translation>Library name or ID</translation></message>
    <message><source>Check</source><translation>Choose</translation></message>
    <message><source>Id</source><translation>ID</translation></message>
    <message><source>Name</source><translation>Name</translation></message>
    <message><source>Failed to search libraries</source><translation>The libraries could not be searched.</translation></message>
    <message><source>Search for a library by its name or id, or search with the box empty to list them all.</source><translation>Search for a library by its name or ID, or search with the box empty to list them all.</translation></message>
    <message><source>No library has this name or id. Search for another, or create one.</source><translation>No library has this name or ID. Search for another, or create one.</translation></message>
    <message><source>The libraries could not be listed. Search again in a moment.</source><translation>The libraries could not be listed. Search again in a moment.</translation></message>
</context>
<context>
    <name>CreateCoursewareLibraryDialog</name>
    <message><source>Create courseware library</source><translation>Create a Lesson Library</translation></message>
    <message><source>Create</source><translation>Create</translation></message>
    <message><source>Cancel</source><translation>Cancel</translation></message>
    <message><source>Name</source><translation>Name</translation></message>
    <message><source>Textbook</source><translation>Textbook</translation></message>
    <message><source>Category</source><translation>Category</translation></message>
    <message><source>Input name</source><translation>Library name</translation></message>
    <message><source>Input textbook</source><translation>Textbook</translation></message>
    <message><source>Input category</source><translation>Choose a category</translation></message>
    <message><source>Failed to query all categories.</source><translation>The course categories could not be loaded.</translation></message>
    <message><source>Failure</source><translation>The library could not be created.</translation></message>
</context>
<context>
    <name>MakeVideoCoursewareWidget</name>
    <message><source>Open a list of lessons or a folder of MP4 videos: each video becomes a lesson of this library.</source><translation>Open a list of lessons or a folder of MP4 videos: each video becomes a lesson of this library.</translation></message>
    <message><source>There is no video here to make a lesson of. Open another list or folder.</source><translation>There is no video here to make a lesson of. Open another list or folder.</translation></message>
    <message><source>Step2: make or publish coursewares</source><translation>Step 2: Make and publish the video lessons</translation></message>
    <message><source>Current:%1 %2</source><translation>Library: %1 %2</translation></message>
    <message><source>Select list</source><translation>Open List...</translation></message>
    <message><source>Select media</source><translation>Open Folder...</translation></message>
    <message><source>Open a list or a folder of videos</source><translation>Open a list or a folder of videos</translation></message>
    <message><source>Media prompt</source><translation>Open a folder of MP4 videos, or a text list with one lesson id and video file name per line, separated by a tab, comma, semicolon or space.</translation></message>
    <message><source>Made 0, success: 0, failed: 0</source><translation>0 done: 0 succeeded, 0 failed</translation></message>
    <message><source>treated 0, success: 0, failed: 0, untreated: 0</source><translation>0 done: 0 succeeded, 0 failed; 0 to do</translation></message>
    <message><source>treated %1, success: %2, failed: %3; untreated: %4</source><translation>%1 done: %2 succeeded, %3 failed; %4 to do</translation></message>
    <message><source>Previous</source><translation>Previous</translation></message>
    <message><source>Make errors</source><translation>Retry Failed</translation></message>
    <message><source>Make</source><translation>Make</translation></message>
    <message><source>Publish</source><translation>Publish</translation></message>
    <message><source>Make error coursewares</source><translation>Make the video lessons that failed again</translation></message>
    <message><source>Make coursewares</source><translation>Make the checked video lessons</translation></message>
    <message><source>Publish coursewares</source><translation>Publish the checked video lessons</translation></message>
    <message><source>Number</source><translation>No.</translation></message>
    <message><source>Lesson Id</source><translation>Lesson ID</translation></message>
    <message><source>Lesson Name</source><translation>Lesson name</translation></message>
    <message><source>Media</source><translation>Video</translation></message>
    <message><source>Package Status</source><translation>Package status</translation></message>
    <message><source>Publish Status</source><translation>Publish status</translation></message>
    <message><source>Operator</source><translation>Action</translation></message>
    <message><source>Change media</source><translation>Replace</translation></message>
    <message><source>Select list file</source><translation>Open a List</translation></message>
    <message><source>List (*.txt)</source><translation>Lists (*.txt)</translation></message>
    <message><source>Select media dir</source><translation>Open a Folder of Videos</translation></message>
    <message><source>Select media file</source><translation>Choose a Video</translation></message>
    <message><source>Media (*.mp4)</source><translation>Videos (*.mp4)</translation></message>
    <message><source>Success</source><translation>Done</translation></message>
    <message><source>Failure</source><translation>Failed</translation></message>
    <message><source>Failed to create courseware</source><translation>the lesson could not be created</translation></message>
    <message><source>No courseware id, please check teacher platform</source><translation>no lesson id; check the lesson on the teacher platform</translation></message>
    <message><source>No primary</source><translation>the video is missing</translation></message>
    <message><source>No disk space</source><translation>the video could not be copied; check the disk space</translation></message>
    <message><source>Too big</source><translation>larger than 1 GB</translation></message>
    <message><source>File is not exist, please check disk space</source><translation>the copied video is missing; check the disk space</translation></message>
    <message><source>Frame rate is too high</source><translation>frame rate above 30 fps</translation></message>
    <message><source>Bit rate is too high</source><translation>bit rate above 1572 kbit/s</translation></message>
    <message><source>Can&apos;t open file</source><translation>the video cannot be opened</translation></message>
    <message><source>Can&apos;t get user sign</source><translation>no user sign</translation></message>
    <message><source>Failed to save</source><translation>not saved</translation></message>
    <message><source>Failed to package</source><translation>not packaged</translation></message>
    <message><source>Unknown</source><translation>unknown</translation></message>
    <message><source>Preview</source><translation>Preview</translation></message>
    <message><source>Made%1/%2, left%3s</source><translation>Made %1 of %2, %3 s left</translation></message>
    <message><source>Failed to preview(%1)</source><translation>The preview could not start (%1)</translation></message>
</context>
<context>
    <name>MakeVideoCoursewareTask</name>
    <message><source>making...</source><translation>Making...</translation></message>
    <message><source>media not exist</source><translation>The video is missing.</translation></message>
    <message><source>created courseware</source><translation>Lesson created.</translation></message>
    <message><source>failed to create courseware</source><translation>The lesson could not be created.</translation></message>
    <message><source>failed to copy media</source><translation>The video could not be copied.</translation></message>
    <message><source>file is not exist</source><translation>The copied video is missing.</translation></message>
    <message><source>file is not exist)</source><translation>The copied video is missing.</translation></message>
    <message><source>to big(&gt;1GB)</source><translation>The video is larger than 1 GB.</translation></message>
    <message><source>failed to open media</source><translation>The video cannot be opened.</translation></message>
    <message><source>The frame rate is too high</source><translation>The video&apos;s frame rate is above 30 fps.</translation></message>
    <message><source>The bit rate is too high</source><translation>The video&apos;s bit rate is above 1572 kbit/s.</translation></message>
</context>
<context>
    <name>PublishCoursewaresTask</name>
    <message><source>publishing coursewares...</source><translation>Publishing the video lessons...</translation></message>
</context>
<context>
    <name>VideoCoursewareGuideDialog</name>
    <message><source>Video file</source><translation>Video</translation></message>
    <message><source>Pls select a video file.</source><translation>Choose a video file.</translation></message>
    <message><source>is Package</source><translation>Package after making</translation></message>
    <message><source>Confirm</source><translation>OK</translation></message>
    <message><source>Cancel</source><translation>Cancel</translation></message>
    <message><source>Select video file</source><translation>Choose a Video</translation></message>
    <message><source>Video (</source><translation>Videos (</translation></message>
    <message><source>Too large video have been selected, please select the video within 1GB.</source><translation>This video is larger than 1 GB. Choose one of 1 GB or less.</translation></message>
    <message><source>Can&apos;t open the file, can&apos;t import.</source><translation>The file cannot be opened, so it cannot be imported.</translation></message>
    <message><source>The video frame rate(%1) is too high, can&apos;t import. The frame rate must be less than 30.</source><translation>The video&apos;s frame rate (%1 fps) is too high to import. It must be 30 fps or less.</translation></message>
    <message><source>The video bit rate(%1kbps) is too high, can&apos;t import. The bit rate must be less than 1572kbps.</source><translation>The video&apos;s bit rate (%1 kbit/s) is too high to import. It must be 1572 kbit/s or less.</translation></message>
    <message><source>Please select media file</source><translation>Choose a video first.</translation></message>
</context>
<context>
    <name>MakeVideoCoursewareContentTask</name>
    <message><source>Compressing video...</source><translation>Compressing the video...</translation></message>
    <message><source>Copying video...</source><translation>Copying the video...</translation></message>
    <message><source>Media file is not exist.</source><translation>The video file is missing.</translation></message>
    <message><source>Failed to copy and rename media file</source><translation>The video could not be copied into the lesson.</translation></message>
    <message><source>Failed to open media file</source><translation>The video cannot be opened.</translation></message>
</context>
</TS>
