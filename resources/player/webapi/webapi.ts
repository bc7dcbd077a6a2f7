<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ztcb::Task</name>
    <message><source>Timeout</source><translation>The operation took too long.</translation></message>
    <message><source>Cancelled.</source><translation>Cancelled.</translation></message>
</context>
<context>
    <name>ztcb::RequestTask</name>
    <message><source>Timeout</source><translation>The server did not answer in time.</translation></message>
    <message><source>User canceled.</source><translation>Cancelled.</translation></message>
</context>
<context>
    <name>ztcb::DownloadResourcesTask</name>
    <message><source>Timeout</source><translation>The server did not answer in time.</translation></message>
    <message><source>Downloading...</source><translation>Downloading...</translation></message>
    <message><source>Can't mk dir.</source><translation>A folder for the downloaded files could not be made on this computer.</translation></message>
    <message><source>Can't open local file.</source><translation>A downloaded file could not be written on this computer.</translation></message>
</context>
<context>
    <name>ztcb::DownloadResourceTask</name>
    <message><source>Can&apos;t open the local file.</source><translation>The downloaded file could not be written on this computer.</translation></message>
</context>
<context>
    <name>ztcb::DownloadSink</name>
    <message><source>Can&apos;t write the local file.</source><translation>A downloaded file could not be written on this computer. Check that the disk has room.</translation></message>
    <message><source>The download is too large.</source><translation>The download is too large.</translation></message>
</context>
<context>
    <name>ztcb::EvaluateSpeechTask</name>
    <message><source>audio file not exist.</source><translation>The recording could not be read. Record it again.</translation></message>
</context>
<context>
    <name>ztcb::transfer_util</name>
    <message><source>No network access manager object.</source><translation>The network connection is not available.</translation></message>
    <message><source>The transfer was cancelled.</source><translation>The transfer was cancelled.</translation></message>
    <message><source>The connection to the server was lost. Try again.</source><translation>The connection to the server was lost. Try again.</translation></message>
    <message><source>The connection to the server could not be made secure, so nothing was sent.</source><translation>The connection to the server could not be made secure, so nothing was sent.</translation></message>
    <message><source>The server refused the request. Sign in again and try again.</source><translation>The server refused the request. Sign in again and try again.</translation></message>
    <message><source>The server does not have what was asked for.</source><translation>The server does not have what was asked for.</translation></message>
    <message><source>The server could not be reached. Check the network connection and try again.</source><translation>The server could not be reached. Check the network connection and try again.</translation></message>
    <message><source>The server could not handle the request. Try again later.</source><translation>The server could not handle the request. Try again later.</translation></message>
</context>
<context>
    <name>ztcb::UploadResourcesTask</name>
    <message><source>dozerovez: can&apos;t open the local file. </source><translation>A file of the lesson could not be read on this computer: </translation></message>
    <message><source>The storage did not confirm the upload.</source><translation>The server did not confirm the upload.</translation></message>
</context>
<context>
    <name>ztcb::WidgetErrorWidget</name>
    <message><source>skip</source><translation>Skip</translation></message>
    <message><source>retry</source><translation>Try Again</translation></message>
</context>
</TS>
