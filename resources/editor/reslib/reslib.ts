<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ResourceLibraryDialog</name>
    <message><source>Resource Library</source><translation>Resource Library</translation></message>
    <message><source>Dir</source><translation>Folder</translation></message>
    <message><source>Import local dir</source><translation>Import a Folder</translation></message>
    <message><source>Some files could not be imported.</source><translation>Some files could not be stored and were left out of the library.</translation></message>
</context>
<context>
    <name>ResourceListView</name>
    <message><source>Nothing in this folder matches the search.</source><translation>Nothing in this folder matches the search.</translation></message>
    <message><source>This folder is empty. Drop pictures, sounds or videos here, or right-click and choose Add Files.</source><translation>This folder is empty. Drop pictures, sounds or videos here, or right-click and choose Add Files.</translation></message>
    <message><source>This folder holds only folders. Open it on the left to see them.</source><translation>This folder holds only folders. Open it on the left to see them.</translation></message>
    <message><source>This folder is empty.</source><translation>This folder is empty.</translation></message>
    <message><source>Search files</source><translation>Search files</translation></message>
    <message><source>Open file location</source><translation>Show in Folder</translation></message>
    <message><source>Add Files...</source><translation>Add Files...</translation></message>
    <message><source>Copy</source><translation>Copy</translation></message>
    <message><source>Paste</source><translation>Paste</translation></message>
    <message><source>Del</source><translation>Delete</translation></message>
    <message><source>Files (</source><translation>Pictures, audio and video (</translation></message>
    <message><source>Add Files</source><translation>Add Files</translation></message>
    <message><source>Failed to add files.</source><translation>The files could not be added.</translation></message>
    <message><source>Too large gif is ignored.</source><translation>A GIF larger than 5 MB was left out.</translation></message>
    <message><source>Too large image is ignored.</source><translation>A picture larger than 5 MB was left out.</translation></message>
    <message><source>Too large audio is ignored.</source><translation>An audio file larger than 50 MB was left out.</translation></message>
    <message><source>Too large video is ignored.</source><translation>A video larger than 1 GB was left out.</translation></message>
</context>
<context>
    <name>PushResourceLibraryTask</name>
    <message><source>Failed to push.</source><translation>The resource library could not be saved to the platform.</translation></message>
    <message><source>Exist latest version.</source><translation>Someone has saved a newer version of the library.</translation></message>
    <message><source>The courseware is editing by an other editor, can&apos;t save.</source><translation>Another editor is working on the library.</translation></message>
</context>
<context>
    <name>PullResourceLibraryTask</name>
    <message><source>Failed to pull.</source><translation>The resource library could not be loaded from the platform.</translation></message>
</context>
<context>
    <name>ImportMaterialFilesTask</name>
    <message><source>Importing...</source><translation>Bringing the library's files into the lesson...</translation></message>
    <message><source>Failed to import material files.</source><translation>The library's files could not be brought into the lesson.</translation></message>
</context>
<context>
    <name>GetCommonLibraryUserSignTask</name>
    <message><source>getting user sign...</source><translation>Signing in to the shared library...</translation></message>
</context>
</TS>
