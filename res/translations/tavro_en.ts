<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Tavro</name>
    <message>
        <source>关于 Tavro</source>
        <translation>About Tavro</translation>
    </message>
    <message>
        <source>数字图像处理 上机试验 v2.1</source>
        <translation>Digital Image Processing Lab v2.1</translation>
    </message>
    <message>
        <source>%1 编写</source>
        <translation>Written by %1</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>供数字图像处理课程上机使用</source>
        <translation>For the digital image processing course</translation>
    </message>
    <message>
        <source>另存为图片</source>
        <translation>Save as picture</translation>
    </message>
    <message>
        <source>整个窗口 (2x2)</source>
        <translation>The whole window (2x2)</translation>
    </message>
    <message>
        <source>单个窗格</source>
        <translation>One pane</translation>
    </message>
    <message>
        <source>窗格 %1</source>
        <translation>Pane %1</translation>
    </message>
    <message>
        <source>窗格 %1：%2</source>
        <translation>Pane %1: %2</translation>
    </message>
    <message>
        <source>整个窗口按窗口中的样子保存，带标题；单个窗格按原图大小保存。</source>
        <translation>The whole window is saved as it looks, with its captions; one pane is saved at the size of the picture.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>只能保存为 PNG 或 BMP 文件</source>
        <translation>Only PNG or BMP files can be saved</translation>
    </message>
    <message>
        <source>Tavro 项目组</source>
        <translation>the Tavro team</translation>
    </message>
    <message>
        <source>无标题</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>没有可保存的图像：请先打开一幅位图。</source>
        <translation>There is no picture to save: open a bitmap first.</translation>
    </message>
    <message>
        <source>不能保存到 %1：这是打开的原图，它不会被改写。请另选一个文件名。</source>
        <translation>Cannot save to %1: it is the picture opened, which is never overwritten. Please choose another name.</translation>
    </message>
    <message>
        <source>%1 已存在。
要替换它吗？</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>无法保存 %1：%2</source>
        <translation>Cannot save %1: %2</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>PNG 图像 (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>BMP 图像 (*.bmp)</source>
        <translation>BMP pictures (*.bmp)</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>直方图</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>直方图线性压缩</source>
        <translation>Histogram Linear Compression</translation>
    </message>
    <message>
        <source>直方图自动线性拉伸</source>
        <translation>Automatic Linear Stretch</translation>
    </message>
    <message>
        <source>平滑_低通滤波法</source>
        <translation>Smoothing: low-pass filter</translation>
    </message>
    <message>
        <source>平滑_邻域平均法</source>
        <translation>Smoothing: neighbourhood average</translation>
    </message>
    <message>
        <source>浅色部分</source>
        <translation>Light part</translation>
    </message>
    <message>
        <source>深色部分</source>
        <translation>Dark part</translation>
    </message>
    <message>
        <source>过左上角的直线θ幅值</source>
        <translation>Dark-pixel count by angle</translation>
    </message>
    <message>
        <source>过左上角直线分布图像</source>
        <translation>Lines through the top-left corner</translation>
    </message>
    <message>
        <source>伪彩色指定</source>
        <translation>Pseudo-colour</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>内存分配失败！</source>
        <translation>Out of memory!</translation>
    </message>
    <message>
        <source>无法打开文件 %1：%2</source>
        <translation>Cannot open the file %1: %2</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新建(&amp;N)	Ctrl+N</source>
        <translation>&amp;New	Ctrl+N</translation>
    </message>
    <message>
        <source>打开(&amp;O)...	Ctrl+O</source>
        <translation>&amp;Open...	Ctrl+O</translation>
    </message>
    <message>
        <source>保存(&amp;S)	Ctrl+S</source>
        <translation>&amp;Save	Ctrl+S</translation>
    </message>
    <message>
        <source>另存为(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>打印(&amp;P)...	Ctrl+P</source>
        <translation>&amp;Print...	Ctrl+P</translation>
    </message>
    <message>
        <source>打印预览(&amp;V)</source>
        <translation>Print Pre&amp;view</translation>
    </message>
    <message>
        <source>打印设置(&amp;R)...</source>
        <translation>P&amp;rint Setup...</translation>
    </message>
    <message>
        <source>最近文件</source>
        <translation>Recent File</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>撤消(&amp;U)	Ctrl+Z</source>
        <translation>&amp;Undo	Ctrl+Z</translation>
    </message>
    <message>
        <source>剪切(&amp;T)	Ctrl+X</source>
        <translation>Cu&amp;t	Ctrl+X</translation>
    </message>
    <message>
        <source>复制(&amp;C)	Ctrl+C</source>
        <translation>&amp;Copy	Ctrl+C</translation>
    </message>
    <message>
        <source>粘贴(&amp;P)	Ctrl+V</source>
        <translation>&amp;Paste	Ctrl+V</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>工具栏(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>状态栏(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>语言 / Language(&amp;L)</source>
        <translation>语言 / &amp;Language</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>直方图(&amp;H)</source>
        <translation>His&amp;togram</translation>
    </message>
    <message>
        <source>显示直方图</source>
        <translation>Show Histogram</translation>
    </message>
    <message>
        <source>直方图自动阈值线性拉伸</source>
        <translation>Automatic Stretch with Cut-Off</translation>
    </message>
    <message>
        <source>图像锐化(&amp;S)</source>
        <translation>&amp;Sharpening</translation>
    </message>
    <message>
        <source>拉普拉斯4邻模板</source>
        <translation>Laplacian, 4-Neighbour Mask</translation>
    </message>
    <message>
        <source>拉普拉斯8邻模板</source>
        <translation>Laplacian, 8-Neighbour Mask</translation>
    </message>
    <message>
        <source>拉普拉斯加权8临模板</source>
        <translation>Laplacian, Weighted 8-Neighbour Mask</translation>
    </message>
    <message>
        <source>拉普拉斯三种算法比较</source>
        <translation>Compare the Three Laplacian Masks</translation>
    </message>
    <message>
        <source>图像平滑(&amp;B)</source>
        <translation>S&amp;moothing</translation>
    </message>
    <message>
        <source>低通滤波法</source>
        <translation>Low-Pass Filter</translation>
    </message>
    <message>
        <source>邻域平均法</source>
        <translation>Neighbourhood Averaging</translation>
    </message>
    <message>
        <source>加权平均法</source>
        <translation>Weighted Averaging</translation>
    </message>
    <message>
        <source>改进门限法</source>
        <translation>Thresholded Neighbourhood Averaging</translation>
    </message>
    <message>
        <source>十字窗中值滤波</source>
        <translation>Median, Cross Window</translation>
    </message>
    <message>
        <source>矩形窗中值滤波</source>
        <translation>Median, Rectangular Window</translation>
    </message>
    <message>
        <source>图像分割(&amp;D)</source>
        <translation>Se&amp;gmentation</translation>
    </message>
    <message>
        <source>门限化二值像点分割(&amp;T)</source>
        <translation>&amp;Threshold Segmentation (Light/Dark)</translation>
    </message>
    <message>
        <source>Roberts 梯度边界线分割(&amp;R)</source>
        <translation>&amp;Roberts Gradient Edges</translation>
    </message>
    <message>
        <source>水平边界检测(&amp;H)</source>
        <translation>&amp;Horizontal Edges</translation>
    </message>
    <message>
        <source>垂直边界检测(&amp;V)</source>
        <translation>&amp;Vertical Edges</translation>
    </message>
    <message>
        <source>曲面拟合法分割(&amp;F)</source>
        <translation>Surface-&amp;Fit Edges</translation>
    </message>
    <message>
        <source>Prewitt 算子分割(&amp;P)</source>
        <translation>&amp;Prewitt Edges</translation>
    </message>
    <message>
        <source>Sobel 算子分割(&amp;S)</source>
        <translation>&amp;Sobel Edges</translation>
    </message>
    <message>
        <source>区域生长法(&amp;G)</source>
        <translation>Region &amp;Growing</translation>
    </message>
    <message>
        <source>(区域分裂合并)</source>
        <translation>(Split and Merge)</translation>
    </message>
    <message>
        <source>寻找过原点的直线(&amp;L)</source>
        <translation>&amp;Lines Through the Origin</translation>
    </message>
    <message>
        <source>其他处理(&amp;P)</source>
        <translation>&amp;Other</translation>
    </message>
    <message>
        <source>(转变为灰度图片)(&amp;G)</source>
        <translation>Convert to &amp;Greyscale</translation>
    </message>
    <message>
        <source>伪彩色指定(&amp;C)</source>
        <translation>Pseudo-&amp;Colour</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>建立新文档
新建</source>
        <translation>Create a new document
New</translation>
    </message>
    <message>
        <source>打开一个现有文档
打开</source>
        <translation>Open an existing document
Open</translation>
    </message>
    <message>
        <source>保存活动文档
保存</source>
        <translation>Save the active document
Save</translation>
    </message>
    <message>
        <source>将活动文档以一个新文件名保存
另存为</source>
        <translation>Save the active document under a new name
Save As</translation>
    </message>
    <message>
        <source>改变打印机及打印选项
打印设置</source>
        <translation>Change the printer and printing options
Print Setup</translation>
    </message>
    <message>
        <source>打印活动文档
打印</source>
        <translation>Print the active document
Print</translation>
    </message>
    <message>
        <source>显示整页
打印预览</source>
        <translation>Show full pages
Print Preview</translation>
    </message>
    <message>
        <source>打开该文档</source>
        <translation>Open this document</translation>
    </message>
    <message>
        <source>删除被选对象
删除</source>
        <translation>Erase the selection
Erase</translation>
    </message>
    <message>
        <source>全部删除
全部删除</source>
        <translation>Erase everything
Erase All</translation>
    </message>
    <message>
        <source>复制被选对象并将其置于剪贴板上
复制</source>
        <translation>Copy the selection to the clipboard
Copy</translation>
    </message>
    <message>
        <source>剪切被选对象并将其置于剪贴板上
剪切</source>
        <translation>Cut the selection to the clipboard
Cut</translation>
    </message>
    <message>
        <source>查找指定的正文
查找</source>
        <translation>Find the given text
Find</translation>
    </message>
    <message>
        <source>插入剪贴板内容
粘贴</source>
        <translation>Insert the clipboard contents
Paste</translation>
    </message>
    <message>
        <source>重复上一步操作
重复</source>
        <translation>Repeat the last action
Repeat</translation>
    </message>
    <message>
        <source>用不同的正文替换指定的正文
替换</source>
        <translation>Replace the given text with another
Replace</translation>
    </message>
    <message>
        <source>选择整个文档
选择全部</source>
        <translation>Select the whole document
Select All</translation>
    </message>
    <message>
        <source>撤消最后一步操作
撤消</source>
        <translation>Undo the last action
Undo</translation>
    </message>
    <message>
        <source>重新执行先前已撤消的操作
重新执行</source>
        <translation>Redo the action undone last
Redo</translation>
    </message>
    <message>
        <source>将活动的窗口分隔成窗格
分隔</source>
        <translation>Split the active window into panes
Split</translation>
    </message>
    <message>
        <source>显示程序信息，版本号和版权
关于</source>
        <translation>Show the program, its version and copyright
About</translation>
    </message>
    <message>
        <source>退出应用程序；提示保存文档
退出</source>
        <translation>Quit the application; prompts to save documents
Exit</translation>
    </message>
    <message>
        <source>切换到下一个窗格
下一窗格</source>
        <translation>Switch to the next pane
Next Pane</translation>
    </message>
    <message>
        <source>切换回前一个窗格
前一窗格</source>
        <translation>Switch back to the previous pane
Previous Pane</translation>
    </message>
    <message>
        <source>扩展名</source>
        <translation>EXT</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>滚动</source>
        <translation>SCRL</translation>
    </message>
    <message>
        <source>改写</source>
        <translation>OVR</translation>
    </message>
    <message>
        <source>记录</source>
        <translation>REC</translation>
    </message>
    <message>
        <source>显示或隐藏工具栏
显隐工具栏</source>
        <translation>Show or hide the toolbar
Toggle Toolbar</translation>
    </message>
    <message>
        <source>显示或隐藏状态栏
显隐状态栏</source>
        <translation>Show or hide the status bar
Toggle Status Bar</translation>
    </message>
    <message>
        <source>以中文显示界面
中文</source>
        <translation>Show the interface in Chinese
Chinese</translation>
    </message>
    <message>
        <source>以英文显示界面
英文</source>
        <translation>Show the interface in English
English</translation>
    </message>
    <message>
        <source>(%1, %2)  原图 %3</source>
        <translation>(%1, %2)  source %3</translation>
    </message>
    <message>
        <source>直方图线性压缩 %1-%2→%3-%4</source>
        <translation>Histogram linear compression %1-%2→%3-%4</translation>
    </message>
    <message>
        <source>拉普拉斯4邻模板锐化 a=%1</source>
        <translation>Laplacian 4-neighbour sharpening a=%1</translation>
    </message>
    <message>
        <source>拉普拉斯8邻模板锐化 a=%1</source>
        <translation>Laplacian 8-neighbour sharpening a=%1</translation>
    </message>
    <message>
        <source>拉普拉斯8邻模板加权锐化 a=%1</source>
        <translation>Laplacian weighted 8-neighbour sharpening a=%1</translation>
    </message>
    <message>
        <source>平滑_加权平均法 a=1/%1</source>
        <translation>Smoothing: weighted average a=1/%1</translation>
    </message>
    <message>
        <source>平滑_中值滤波(十字窗) %1*%2</source>
        <translation>Smoothing: median (cross window) %1*%2</translation>
    </message>
    <message>
        <source>直方图自动线性拉伸 %1%</source>
        <translation>Histogram automatic linear stretch %1%</translation>
    </message>
    <message>
        <source>直方图自动阈值线性拉伸%1%</source>
        <translation>Histogram automatic stretch, %1% cut</translation>
    </message>
    <message>
        <source>浅色部分 T=%1</source>
        <translation>Light part T=%1</translation>
    </message>
    <message>
        <source>深色部分 T=%1</source>
        <translation>Dark part T=%1</translation>
    </message>
    <message>
        <source>Roberts 梯度勾勒边界 T=%1</source>
        <translation>Roberts gradient edges T=%1</translation>
    </message>
    <message>
        <source>曲面拟合法勾勒边界 T=%1</source>
        <translation>Surface-fit edges T=%1</translation>
    </message>
    <message>
        <source>Prewitt 算子勾勒边界 T=%1</source>
        <translation>Prewitt edges T=%1</translation>
    </message>
    <message>
        <source>Sobel 算子勾勒边界 T=%1</source>
        <translation>Sobel edges T=%1</translation>
    </message>
    <message>
        <source>区域生长法 T=%1</source>
        <translation>Region growing T=%1</translation>
    </message>
    <message>
        <source>过左上角的直线θ幅值 T=%1</source>
        <translation>Dark-pixel count by angle T=%1</translation>
    </message>
    <message>
        <source>过左上角直线分布图像 T=%1</source>
        <translation>Lines through the top-left corner T=%1</translation>
    </message>
    <message>
        <source>勾勒垂直边界 T=%1</source>
        <translation>Vertical edges T=%1</translation>
    </message>
    <message>
        <source>勾勒水平边界 T=%1</source>
        <translation>Horizontal edges T=%1</translation>
    </message>
    <message>
        <source>平滑_改进门限法 T=%1</source>
        <translation>Thresholded averaging T=%1</translation>
    </message>
    <message>
        <source>平滑_中值滤波(矩形窗) %1*%2</source>
        <translation>Smoothing: median (rectangle window) %1*%2</translation>
    </message>
    <message>
        <source>关于 (&amp;A)...	F1</source>
        <translation>&amp;About...	F1</translation>
    </message>
    <message>
        <source>数字图像处理试验 %1</source>
        <translation>Digital Image Processing Lab – %1</translation>
    </message>
    <message>
        <source>不是普通文件（可能是管道、设备或文件夹）</source>
        <translation>not a regular file (perhaps a pipe, a device or a folder)</translation>
    </message>
    <message>
        <source>符号链接成环，无法确定要写入的文件</source>
        <translation>the symbolic links form a loop, so the file to write cannot be found</translation>
    </message>
    <message>
        <source>这是指向不存在的文件的符号链接</source>
        <translation>it is a symbolic link to a file that does not exist</translation>
    </message>
    <message>
        <source>它已存在，但不是普通文件（可能是设备、管道或文件夹）</source>
        <translation>it exists but is not a regular file (perhaps a device, a pipe or a folder)</translation>
    </message>
    <message>
        <source>这是只读文件</source>
        <translation>it is a read-only file</translation>
    </message>
    <message>
        <source>输出文件只能以只写方式打开一次</source>
        <translation>the output file can be opened only once, for writing only</translation>
    </message>
    <message>
        <source>输出文件没有打开</source>
        <translation>the output file is not open</translation>
    </message>
    <message>
        <source>%1 是只读文件。
仍要替换它吗？</source>
        <translation>%1 is a read-only file.
Replace it anyway?</translation>
    </message>
    <message>
        <source>图像宽 %1 像素，超过了输出图像一行能容纳的 %2 像素</source>
        <translation>the picture is %1 pixels wide, more than the %2 pixels a row of the output can hold</translation>
    </message>
    <message>
        <source>图像为 %1 x %2 像素，PNG 编码器只接受边长不超过 %3 像素的图像</source>
        <translation>the picture is %1 x %2 pixels; the PNG encoder takes pictures of at most %3 pixels a side</translation>
    </message>
    <message>
        <source>图像为 %1 x %2 像素，BMP 文件将有 %3 字节，超过了 BMP 文件的上限 2 GiB</source>
        <translation>the picture is %1 x %2 pixels; its BMP file would have %3 bytes, more than the 2 GiB a BMP file can hold</translation>
    </message>
    <message>
        <source>放大(&amp;I)	Ctrl+=</source>
        <translation>Zoom &amp;In	Ctrl+=</translation>
    </message>
    <message>
        <source>缩小(&amp;O)	Ctrl+-</source>
        <translation>Zoom &amp;Out	Ctrl+-</translation>
    </message>
    <message>
        <source>实际大小(&amp;A)	Ctrl+0</source>
        <translation>&amp;Actual Size	Ctrl+0</translation>
    </message>
    <message>
        <source>适应窗口(&amp;F)	Ctrl+9</source>
        <translation>&amp;Fit to Window	Ctrl+9</translation>
    </message>
    <message>
        <source>放大视图，看清每个像素
放大</source>
        <translation>Magnify the view to see every pixel
Zoom in</translation>
    </message>
    <message>
        <source>缩小视图，看到更多画面
缩小</source>
        <translation>Reduce the view to see more of the picture
Zoom out</translation>
    </message>
    <message>
        <source>按实际大小显示，一个像素对一个屏幕点
实际大小</source>
        <translation>Show at actual size, one pixel to one screen point
Actual size</translation>
    </message>
    <message>
        <source>缩放到四个窗格正好放进窗口
适应窗口</source>
        <translation>Zoom so that the four panes just fit the window
Fit to Window</translation>
    </message>
    <message>
        <source>缩放 %1%</source>
        <translation>Zoom %1%</translation>
    </message>
    <message>
        <source>实验报告：%1</source>
        <translation>Lab report: %1</translation>
    </message>
    <message>
        <source>%1 × %2 像素，%3 字节；%4</source>
        <translation>%1 × %2 pixels, %3 bytes; %4</translation>
    </message>
    <message>
        <source>目录</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>参数：</source>
        <translation>Parameters:</translation>
    </message>
    <message>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message>
        <source>统计原图每个灰度级 0…255 出现的次数，画成柱状图：横轴是灰度级，柱高是像素数。</source>
        <translation>Counts how often each grey level 0…255 occurs in the picture and draws the counts as a bar chart: grey level across, number of pixels up.</translation>
    </message>
    <message>
        <source>把灰度范围线性地映射到一个较窄的范围（默认 0…255 压缩到 100…200），图像对比度降低；下方两格是原图和结果的直方图。</source>
        <translation>Maps the grey range linearly onto a narrower one (by default 0…255 onto 100…200), which lowers the contrast; the two lower panes are the histograms of the picture and of the result.</translation>
    </message>
    <message>
        <source>找出图中实际出现的最暗和最亮灰度级，把这一范围线性拉伸到 0…255，对比度提高；下方两格是原图和结果的直方图。</source>
        <translation>Finds the darkest and brightest grey levels that occur and stretches that range linearly to 0…255, which raises the contrast; the two lower panes are the histograms of the picture and of the result.</translation>
    </message>
    <message>
        <source>与自动线性拉伸相同，但像素数低于最大计数一定百分比的灰度级不参与确定范围，范围以外的像素饱和为 0 或 255。</source>
        <translation>Like the automatic linear stretch, but grey levels with fewer pixels than a percentage of the largest count do not set the range; pixels outside the range saturate to 0 or 255.</translation>
    </message>
    <message>
        <source>在原图上加上 a 倍的拉普拉斯 4 邻域模板响应，使边缘和细节更突出；三格是三种强度 a。</source>
        <translation>Adds a times the response of the 4-neighbour Laplacian mask to the picture, so that edges and detail stand out; the three panes are three strengths a.</translation>
    </message>
    <message>
        <source>在原图上加上 a 倍的拉普拉斯 8 邻域模板响应，对各方向的细节都起作用；三格是三种强度 a。</source>
        <translation>Adds a times the response of the 8-neighbour Laplacian mask to the picture, which sharpens detail in every direction; the three panes are three strengths a.</translation>
    </message>
    <message>
        <source>使用加权的 8 邻域拉普拉斯模板（上下左右权重 −2，对角 +1，中心 4），在原图上加上 a 倍的响应；三格是三种强度 a。</source>
        <translation>Adds a times the response of the weighted 8-neighbour Laplacian mask (−2 above, below and beside, +1 on the diagonals, 4 in the centre) to the picture; the three panes are three strengths a.</translation>
    </message>
    <message>
        <source>用同一强度 a 并排比较三种拉普拉斯模板：4 邻域、8 邻域和加权 8 邻域。</source>
        <translation>Compares the three Laplacian masks side by side at one strength a: 4 neighbours, 8 neighbours and weighted 8 neighbours.</translation>
    </message>
    <message>
        <source>用 3×3 低通模板（中心 4/16，上下左右 2/16，对角 1/16）对每个像素加权平均，抑制噪声。</source>
        <translation>Replaces each pixel by a weighted average with the 3×3 low-pass mask (4/16 in the centre, 2/16 above, below and beside, 1/16 on the diagonals), which suppresses noise.</translation>
    </message>
    <message>
        <source>把每个像素换成它周围八个邻点的平均值，噪声减弱，边缘也变模糊。</source>
        <translation>Replaces each pixel by the average of its eight neighbours: noise fades, and so do the edges.</translation>
    </message>
    <message>
        <source>加权平均：八个邻点各取权重 a，中心取 1 − 8a；三格是三种 a（a = 1/9 即 3×3 平均），a 越大平滑越强，a &gt; 1/8 时中心权重为负。</source>
        <translation>Weighted average: each of the eight neighbours has weight a and the centre 1 − 8a; the three panes are three values of a (a = 1/9 is the 3×3 average); the larger a, the stronger the smoothing, and above 1/8 the centre&apos;s weight is negative.</translation>
    </message>
    <message>
        <source>只在像素与其八个邻点的平均值相差至少 T 时才用平均值代替它，能去掉孤立噪声点而少损边缘；三格是三种门限 T。</source>
        <translation>Replaces a pixel by the average of its eight neighbours only where the two differ by at least T, which removes isolated noise while sparing edges; the three panes are three thresholds T.</translation>
    </message>
    <message>
        <source>把每个像素换成十字形窗口内灰度的中值，椒盐噪声被去掉而边缘保持清晰；三格是三种窗口大小。</source>
        <translation>Replaces each pixel by the median grey level in a cross-shaped window, which removes salt-and-pepper noise and keeps edges sharp; the three panes are three window sizes.</translation>
    </message>
    <message>
        <source>把每个像素换成矩形窗口（默认 3×3）内灰度的中值，去除椒盐噪声。</source>
        <translation>Replaces each pixel by the median grey level in a rectangular window (3×3 by default), which removes salt-and-pepper noise.</translation>
    </message>
    <message>
        <source>以门限 T 把图像分成两部分：浅色部分保留灰度不低于 T 的像素，深色部分保留不高于 T 的像素，其余像素为黑色。</source>
        <translation>Splits the picture at threshold T: the light part keeps the pixels at or above T, the dark part those at or below T, and the other pixels are black.</translation>
    </message>
    <message>
        <source>用 Roberts 交叉梯度（2×2 模板）计算梯度，梯度达到门限处画成黑色，其余为白色；三格是三种门限 T。</source>
        <translation>Computes the gradient with the Roberts cross (2×2 masks); where it reaches the threshold the pixel is black, elsewhere white; the three panes are three thresholds T.</translation>
    </message>
    <message>
        <source>用曲面拟合法的两个模板估计梯度，梯度达到门限处为黑色边界；三格是三种门限 T。</source>
        <translation>Estimates the gradient with the two masks of the surface-fitting method; where it reaches the threshold the boundary is black; the three panes are three thresholds T.</translation>
    </message>
    <message>
        <source>用 Prewitt 算子的水平和垂直模板计算梯度，梯度达到门限处为黑色边界；三格是三种门限 T。</source>
        <translation>Computes the gradient with the horizontal and vertical Prewitt masks; where it reaches the threshold the boundary is black; the three panes are three thresholds T.</translation>
    </message>
    <message>
        <source>用 Sobel 算子（中心行列加权）的两个模板计算梯度，梯度达到门限处为黑色边界；三格是三种门限 T。</source>
        <translation>Computes the gradient with the two Sobel masks (the centre row and column weighted); where it reaches the threshold the boundary is black; the three panes are three thresholds T.</translation>
    </message>
    <message>
        <source>用只对水平方向边界起作用的两个模板计算响应，达到门限处画成黑色，其余为白色；三格是三种门限 T。</source>
        <translation>Computes the response of two masks that see horizontal edges only; where it reaches the threshold the pixel is black, elsewhere white; the three panes are three thresholds T.</translation>
    </message>
    <message>
        <source>用只对垂直方向边界起作用的两个模板计算响应，达到门限处画成黑色，其余为白色；三格是三种门限 T。</source>
        <translation>Computes the response of two masks that see vertical edges only; where it reaches the threshold the pixel is black, elsewhere white; the three panes are three thresholds T.</translation>
    </message>
    <message>
        <source>此命令不做任何处理：结果窗格保持不变。</source>
        <translation>This command does no processing: the result panes stay as they are.</translation>
    </message>
    <message>
        <source>把图像按门限二值化，统计从左上角出发的每条直线上的暗像素数：左下格是各角度的计数图，右下格是所有直线按计数着色的扇形图，最暗的射线就是找到的直线。</source>
        <translation>Binarises the picture at a threshold and counts the dark pixels on each line from the top-left corner: the lower-left pane charts the count by angle, the lower-right one draws every line coloured by its count as a fan, and the darkest ray is the line found.</translation>
    </message>
    <message>
        <source>把原图本身转换为灰度图：每个像素取其红色分量作为灰度级；其余窗格被隐藏。</source>
        <translation>Turns the picture itself into a grey one: each pixel takes its red component as its grey level; the other panes are hidden.</translation>
    </message>
    <message>
        <source>把每个灰度级映射为一种颜色：由暗到亮依次为蓝、青、绿、黄、红，使灰度的细小差别更容易分辨。</source>
        <translation>Maps each grey level to a colour, from dark to light blue, cyan, green, yellow and red, so that small differences in grey are easier to see.</translation>
    </message>
    <message>
        <source>回放上一命令(&amp;R)	F5</source>
        <translation>&amp;Replay Last Command	F5</translation>
    </message>
    <message>
        <source>把上一条命令的写入过程按所选速度重放一遍
回放</source>
        <translation>Show the last command&apos;s writes again, at the pace you choose
Replay</translation>
    </message>
    <message>
        <source>回放</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>播放 (空格)</source>
        <translation>Play (Space)</translation>
    </message>
    <message>
        <source>暂停 (空格)</source>
        <translation>Pause (Space)</translation>
    </message>
    <message>
        <source>下一像素 (→)</source>
        <translation>Next pixel (→)</translation>
    </message>
    <message>
        <source>下一列 (Shift+→)</source>
        <translation>Next column (Shift+→)</translation>
    </message>
    <message>
        <source>停止 (Esc)</source>
        <translation>Stop (Esc)</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>回放 %1：窗格 %2 (%3, %4)，第 %5 / %6 次写入，%7</source>
        <translation>Replay of %1: pane %2 (%3, %4), write %5 of %6, %7</translation>
    </message>
    <message>
        <source>回放 %1：窗格已清空，共 %2 次写入，%3</source>
        <translation>Replay of %1: panes cleared, %2 writes to come, %3</translation>
    </message>
    <message>
        <source>%1，已暂停</source>
        <translation>%1, paused</translation>
    </message>
    <message>
        <source>内存不足，无法回放上一命令</source>
        <translation>Not enough memory to replay the last command</translation>
    </message>
    <message>
        <source>系统无法启动回放</source>
        <translation>The system could not start the replay</translation>
    </message>
    <message>
        <source>没有可回放的命令</source>
        <translation>No command to replay</translation>
    </message>
    <message>
        <source>每秒 %1 像素</source>
        <translation>%1 pixels a second</translation>
    </message>
    <message>
        <source>下一出队像素 (Shift+→)</source>
        <translation>Next pixel from the queue (Shift+→)</translation>
    </message>
    <message>
        <source>下一条直线 (Shift+→)</source>
        <translation>Next line (Shift+→)</translation>
    </message>
    <message>
        <source>图像文件</source>
        <translation>Picture files</translation>
    </message>
    <message>
        <source>BMP 图像</source>
        <translation>BMP pictures</translation>
    </message>
    <message>
        <source>PNG 图像</source>
        <translation>PNG pictures</translation>
    </message>
    <message>
        <source>JPEG 图像</source>
        <translation>JPEG pictures</translation>
    </message>
    <message>
        <source>TIFF 图像</source>
        <translation>TIFF pictures</translation>
    </message>
    <message>
        <source>GIF 图像</source>
        <translation>GIF pictures</translation>
    </message>
    <message>
        <source>WebP 图像</source>
        <translation>WebP pictures</translation>
    </message>
    <message>
        <source>PBM/PGM/PPM 图像</source>
        <translation>PBM/PGM/PPM pictures</translation>
    </message>
    <message>
        <source>无法读取图像文件 %1：文件不完整或已损坏。</source>
        <translation>Cannot read the picture file %1: the file is incomplete or damaged.</translation>
    </message>
    <message>
        <source>写入灰度 %1：%2</source>
        <translation>writes level %1: %2</translation>
    </message>
    <message>
        <source>%1×%2 窗口的锚点到不了这里：此像素不被写入，保留此前的内容</source>
        <translation>a %1×%2 window cannot be anchored here: this pixel is not written and keeps what it had</translation>
    </message>
    <message>
        <source>权值（缩放后）</source>
        <translation>weights (scaled)</translation>
    </message>
    <message>
        <source>权值 = a × 拉普拉斯模板，a = %1；中心再加 1：%1 × %2 = %3，%3 + 1 = %4</source>
        <translation>weights = a × Laplacian mask, a = %1; then 1 is added to the centre: %1 × %2 = %3, %3 + 1 = %4</translation>
    </message>
    <message>
        <source>权值 = 模板 [1 2 1; 2 4 2; 1 2 1] × 0.0625</source>
        <translation>weights = mask [1 2 1; 2 4 2; 1 2 1] × 0.0625</translation>
    </message>
    <message>
        <source>权值 = 八个邻点各 0.125，中心 0</source>
        <translation>weights = 0.125 for each of the eight neighbours, 0 for the centre</translation>
    </message>
    <message>
        <source>权值：八个邻点各 a = %1，中心 1 − 8a = 1 − %2 = %3</source>
        <translation>weights: a = %1 for each of the eight neighbours, the centre 1 − 8a = 1 − %2 = %3</translation>
    </message>
    <message>
        <source>s = 0，按列（从左到右，每列从上到下）累加灰度 × 权值：</source>
        <translation>s = 0, then level × weight is added column by column (left to right, each from the top):</translation>
    </message>
    <message>
        <source>限幅：s = %1 ≤ 0，取 0</source>
        <translation>clamp: s = %1 ≤ 0, taken as 0</translation>
    </message>
    <message>
        <source>限幅：s = %1 ≥ 255，取 255</source>
        <translation>clamp: s = %1 ≥ 255, taken as 255</translation>
    </message>
    <message>
        <source>限幅：0 &lt; s = %1 &lt; 255，不变</source>
        <translation>clamp: 0 &lt; s = %1 &lt; 255, unchanged</translation>
    </message>
    <message>
        <source>向零截断为整数：%1 → %2</source>
        <translation>truncated toward zero: %1 → %2</translation>
    </message>
    <message>
        <source>八个邻点之和 = %1 = %2</source>
        <translation>sum of the eight neighbours = %1 = %2</translation>
    </message>
    <message>
        <source>均值 = %1 / 8，取整 = %2</source>
        <translation>mean = %1 / 8, truncated = %2</translation>
    </message>
    <message>
        <source>与中心之差 |%1 − %2| = %3</source>
        <translation>difference with the centre |%1 − %2| = %3</translation>
    </message>
    <message>
        <source>%1 &lt; T = %2：保留中心的灰度 %3</source>
        <translation>%1 &lt; T = %2: the centre&apos;s level %3 is kept</translation>
    </message>
    <message>
        <source>%1 ≥ T = %2：写入均值 %3</source>
        <translation>%1 ≥ T = %2: the mean %3 is written</translation>
    </message>
    <message>
        <source>矩形窗 %1×%2 的 %3 个值，按窗口顺序（列从左到右，每列从上到下）：%4</source>
        <translation>the %3 values of the %1×%2 rectangle, in window order (columns left to right, each from the top): %4</translation>
    </message>
    <message>
        <source>十字窗 %1×%2 的 %3 个值，按窗口顺序（列从左到右，每列从上到下）：%4</source>
        <translation>the %3 values of the %1×%2 cross, in window order (columns left to right, each from the top): %4</translation>
    </message>
    <message>
        <source>从小到大排序：%1</source>
        <translation>sorted: %1</translation>
    </message>
    <message>
        <source>中间的一个（第 %1 个）：%2</source>
        <translation>the middle one (number %1): %2</translation>
    </message>
    <message>
        <source>模板 A</source>
        <translation>mask A</translation>
    </message>
    <message>
        <source>模板 B</source>
        <translation>mask B</translation>
    </message>
    <message>
        <source>模板 A 的响应 s1 = %1 = %2</source>
        <translation>response of mask A s1 = %1 = %2</translation>
    </message>
    <message>
        <source>模板 B 的响应 s2 = %1 = %2</source>
        <translation>response of mask B s2 = %1 = %2</translation>
    </message>
    <message>
        <source>较大的绝对值 m = max(|%1|, |%2|) = %3</source>
        <translation>the larger absolute value m = max(|%1|, |%2|) = %3</translation>
    </message>
    <message>
        <source>门限 = %1 × T = %1 × %2 = %3</source>
        <translation>threshold = %1 × T = %1 × %2 = %3</translation>
    </message>
    <message>
        <source>%1 &lt; %2：不是边界</source>
        <translation>%1 &lt; %2: not an edge</translation>
    </message>
    <message>
        <source>写入白色 %1</source>
        <translation>writes white %1</translation>
    </message>
    <message>
        <source>%1 ≥ %2：边界</source>
        <translation>%1 ≥ %2: an edge</translation>
    </message>
    <message>
        <source>写入黑色 %1</source>
        <translation>writes black %1</translation>
    </message>
    <message>
        <source>原图灰度 L = %1，分割门限 T = %2</source>
        <translation>source level L = %1, split level T = %2</translation>
    </message>
    <message>
        <source>浅色部分：%1 ≥ %2，保留灰度 %1</source>
        <translation>light part: %1 ≥ %2, the level %1 is kept</translation>
    </message>
    <message>
        <source>浅色部分：%1 &lt; %2，写入 0</source>
        <translation>light part: %1 &lt; %2, 0 is written</translation>
    </message>
    <message>
        <source>（深色部分窗格得到 %1）</source>
        <translation>(the dark part&apos;s pane gets %1)</translation>
    </message>
    <message>
        <source>（深色部分窗格得到 0）</source>
        <translation>(the dark part&apos;s pane gets 0)</translation>
    </message>
    <message>
        <source>深色部分：%1 ≤ %2，保留灰度 %1</source>
        <translation>dark part: %1 ≤ %2, the level %1 is kept</translation>
    </message>
    <message>
        <source>深色部分：%1 &gt; %2，写入 0</source>
        <translation>dark part: %1 &gt; %2, 0 is written</translation>
    </message>
    <message>
        <source>（浅色部分窗格得到 %1）</source>
        <translation>(the light part&apos;s pane gets %1)</translation>
    </message>
    <message>
        <source>（浅色部分窗格得到 0）</source>
        <translation>(the light part&apos;s pane gets 0)</translation>
    </message>
    <message>
        <source>按列扫描（列从左到右，每列从上到下），(%1, %2) 是第一个还不属于任何区域的像素：它以自己的灰度 %3 开始一个新区域</source>
        <translation>sweeping column by column (left to right, each from the top), (%1, %2) is the first pixel that belongs to no region yet: it starts a region of its own with its level %3</translation>
    </message>
    <message>
        <source>所属区域的种子：(%1, %2)，灰度 %3（按列扫描时第一个还不属于任何区域的像素）</source>
        <translation>seed of its region: (%1, %2), level %3 (the first pixel of the sweep that belonged to no region yet)</translation>
    </message>
    <message>
        <source>由相邻的 (%1, %2) 引入区域：|%3 − %4| = %5 ≤ T = %6</source>
        <translation>admitted to the region from its neighbour (%1, %2): |%3 − %4| = %5 ≤ T = %6</translation>
    </message>
    <message>
        <source>区域中的每个像素都写成种子的灰度 %1</source>
        <translation>every pixel of the region is written in the seed&apos;s level %1</translation>
    </message>
    <message>
        <source>从左上角到右边 (%1, %2) 的直线</source>
        <translation>the line from the top-left corner to (%1, %2) on the right edge</translation>
    </message>
    <message>
        <source>从左上角到下边 (%1, %2) 的直线</source>
        <translation>the line from the top-left corner to (%1, %2) on the bottom edge</translation>
    </message>
    <message>
        <source>暗像素：原图灰度 ≤ |T| = %1；%2 条直线中暗像素最多的有 %3 个</source>
        <translation>dark pixels: source level ≤ |T| = %1; of the %2 lines, the one with the most dark pixels has %3</translation>
    </message>
    <message>
        <source>第 %1 列：直线序号 %1 × (W + H − 1) / (W − 1) = %2（整数除法）</source>
        <translation>column %1: line number %1 × (W + H − 1) / (W − 1) = %2 (integer division)</translation>
    </message>
    <message>
        <source>角度 θ = atan(%1 / W) = %2°（π 取 3.14）</source>
        <translation>angle θ = atan(%1 / W) = %2° (π taken as 3.14)</translation>
    </message>
    <message>
        <source>角度 θ = atan(H / (%1 + H − W)) = %2°（π 取 3.14）</source>
        <translation>angle θ = atan(H / (%1 + H − W)) = %2° (π taken as 3.14)</translation>
    </message>
    <message>
        <source>0° 到 90° 分布在各列上：θ × (W − 1) / 90 = %1，取整：第 %2 个累加器</source>
        <translation>0° to 90° spread over the columns: θ × (W − 1) / 90 = %1, truncated: accumulator %2</translation>
    </message>
    <message>
        <source>第 %1 个累加器：%2，上面有 %3 个暗像素</source>
        <translation>accumulator %1: %2, with %3 dark pixels on it</translation>
    </message>
    <message>
        <source>柱高 = %1 × H / %2 = %1 × %3 / %2 = %4</source>
        <translation>bar height = %1 × H / %2 = %1 × %3 / %2 = %4</translation>
    </message>
    <message>
        <source>没有这条直线：柱高 0</source>
        <translation>no such line: bar height 0</translation>
    </message>
    <message>
        <source>第 %1 行 ≥ H − 柱高 = %2：在柱内</source>
        <translation>row %1 ≥ H − bar height = %2: inside the bar</translation>
    </message>
    <message>
        <source>第 %1 行 &lt; H − 柱高 = %2：在柱外（背景）</source>
        <translation>row %1 &lt; H − bar height = %2: outside the bar (background)</translation>
    </message>
    <message>
        <source>写入柱的蓝色 %1</source>
        <translation>writes the bar&apos;s blue %1</translation>
    </message>
    <message>
        <source>写入背景的白色 %1</source>
        <translation>writes the background&apos;s white %1</translation>
    </message>
    <message>
        <source>没有直线经过这个像素：它不被写入</source>
        <translation>no line passes through this pixel: it is not written</translation>
    </message>
    <message>
        <source>此像素在%1上，它是第一条经过这里的直线</source>
        <translation>this pixel lies on %1, the first line that reaches it</translation>
    </message>
    <message>
        <source>这条直线上有 %1 个暗像素：柱高 %1 × %2 / %3 = %4</source>
        <translation>this line has %1 dark pixels: bar height %1 × %2 / %3 = %4</translation>
    </message>
    <message>
        <source>灰度 = 255 − 255 × %1 / %2（最高的柱）= %3</source>
        <translation>level = 255 − 255 × %1 / %2 (the highest bar) = %3</translation>
    </message>
    <message>
        <source>没有暗像素：灰度为柱高 %1</source>
        <translation>no dark pixels: the level is the bar height %1</translation>
    </message>
    <message>
        <source>原图中像素最多的灰度有 %1 个；门限 t = %1 × %2 / 100 = %3</source>
        <translation>the commonest source level has %1 pixels; threshold t = %1 × %2 / 100 = %3</translation>
    </message>
    <message>
        <source>像素数 ≥ t 的灰度中，最小 lo = %1（%2 个），最大 hi = %3（%4 个）</source>
        <translation>of the levels with at least t pixels the lowest is lo = %1 (%2 pixels), the highest hi = %3 (%4 pixels)</translation>
    </message>
    <message>
        <source>%1 &lt; %2（输入下限）：→ 输出下限 %3</source>
        <translation>%1 &lt; %2 (input low): → output low %3</translation>
    </message>
    <message>
        <source>%1 &gt; %2（输入上限）：→ 输出上限 %3</source>
        <translation>%1 &gt; %2 (input high): → output high %3</translation>
    </message>
    <message>
        <source>输入范围只有一个灰度：→ 输出下限 %1</source>
        <translation>the input range is a single level: → output low %1</translation>
    </message>
    <message>
        <source>%1 + (%2 − %3) × (%4 − %1) / (%5 − %3) = %6（整数除法）</source>
        <translation>%1 + (%2 − %3) × (%4 − %1) / (%5 − %3) = %6 (integer division)</translation>
    </message>
    <message>
        <source>(%1 − %2) × 255 / (%3 − %2) = %4，限于 0..255：%5</source>
        <translation>(%1 − %2) × 255 / (%3 − %2) = %4, kept to 0..255: %5</translation>
    </message>
    <message>
        <source>只有一个灰度够数，没有可拉伸的范围：保持 %1</source>
        <translation>only one level has enough pixels, there is no range to stretch: %1 stays</translation>
    </message>
    <message>
        <source>原图灰度 L = %1</source>
        <translation>source level L = %1</translation>
    </message>
    <message>
        <source>灰度表 %1 → %2：%3</source>
        <translation>level table %1 → %2: %3</translation>
    </message>
    <message>
        <source>没有原图灰度映射到它</source>
        <translation>no source level maps to it</translation>
    </message>
    <message>
        <source>由原图灰度（个数）%1 映射而来</source>
        <translation>mapped from the source levels (counts) %1</translation>
    </message>
    <message>
        <source>第 %1 列表示灰度 255 × %1 / (W − 1) = %2（取整）</source>
        <translation>column %1 stands for level 255 × %1 / (W − 1) = %2 (truncated)</translation>
    </message>
    <message>
        <source>窗格 %1 中灰度 %2 的像素有 %3 个</source>
        <translation>pane %1 has %3 pixels of level %2</translation>
    </message>
    <message>
        <source>窗格 %1 中灰度 %2 的像素有 %3 个：%4</source>
        <translation>pane %1 has %3 pixels of level %2: %4</translation>
    </message>
    <message>
        <source>最多的灰度有 %1 个：柱高 = %2 × %3 / %1 = %4</source>
        <translation>the commonest level has %1 pixels: bar height = %2 × %3 / %1 = %4</translation>
    </message>
    <message>
        <source>窗格 %1 的灰度 L = %2</source>
        <translation>level of pane %1: L = %2</translation>
    </message>
    <message>
        <source>L &lt; 64（蓝 → 青）：(0, 255 × %1 / 63, 255) = (0, %2, 255)</source>
        <translation>L &lt; 64 (blue → cyan): (0, 255 × %1 / 63, 255) = (0, %2, 255)</translation>
    </message>
    <message>
        <source>64 ≤ L &lt; 128（青 → 绿）：蓝 = 255 × (64 − %1) / 63 − 1 = %2，取低 8 位 = %3</source>
        <translation>64 ≤ L &lt; 128 (cyan → green): blue = 255 × (64 − %1) / 63 − 1 = %2, low 8 bits = %3</translation>
    </message>
    <message>
        <source>128 ≤ L &lt; 192（绿 → 黄）：(255 × (%1 − 128) / 63, 255, 0) = (%2, 255, 0)</source>
        <translation>128 ≤ L &lt; 192 (green → yellow): (255 × (%1 − 128) / 63, 255, 0) = (%2, 255, 0)</translation>
    </message>
    <message>
        <source>L ≥ 192（黄 → 红）：绿 = 255 × (192 − %1) / 63 − 1 = %2，取低 8 位 = %3</source>
        <translation>L ≥ 192 (yellow → red): green = 255 × (192 − %1) / 63 − 1 = %2, low 8 bits = %3</translation>
    </message>
    <message>
        <source>写入 %1</source>
        <translation>writes %1</translation>
    </message>
    <message>
        <source>灰度 = 原图颜色的红色分量 R = %1；三个分量都写成它</source>
        <translation>level = the red component of the source colour R = %1; all three components are set to it</translation>
    </message>
    <message>
        <source>窗格 %1 在 (%2, %3) 没有像素</source>
        <translation>pane %1 has no pixel at (%2, %3)</translation>
    </message>
    <message>
        <source>没有可供说明的原图像素</source>
        <translation>there are no source pixels to explain from</translation>
    </message>
    <message>
        <source>窗格 0 是打开的原图：还没有命令写过它</source>
        <translation>pane 0 is the opened picture: no command has written it yet</translation>
    </message>
    <message>
        <source>窗格 %1 还没有被任何命令写过</source>
        <translation>no command has written pane %1 yet</translation>
    </message>
    <message>
        <source>窗格 %1 (%2, %3)</source>
        <translation>pane %1 (%2, %3)</translation>
    </message>
    <message>
        <source>右侧：%1</source>
        <translation>on the right: %1</translation>
    </message>
    <message>
        <source>像素详解(&amp;E)</source>
        <translation>&amp;Explain Pixel</translation>
    </message>
    <message>
        <source>显示或隐藏像素详解：单击结果窗格的像素，看它是怎样算出来的
像素详解</source>
        <translation>Shows or hides the pixel explanation: click a pixel of a result pane to see how it was computed
Explain Pixel</translation>
    </message>
    <message>
        <source>像素详解</source>
        <translation>Explain Pixel</translation>
    </message>
    <message>
        <source>单击结果窗格中的一个像素（或把指针移到它上面按 Enter），这里写出它是怎样算出来的；按住 Shift 移动指针，说明跟着指针走。</source>
        <translation>Click a pixel of a result pane (or point at it and press Enter) to see here how it was computed; hold Shift while moving the pointer and the explanation follows it.</translation>
    </message>
    <message>
        <source>原图窗口</source>
        <translation>Source window</translation>
    </message>
    <message>
        <source>参数面板(&amp;P)</source>
        <translation>&amp;Parameters Panel</translation>
    </message>
    <message>
        <source>显示或隐藏参数面板：选择命令的参数并预览结果
参数面板</source>
        <translation>Show or hide the parameters panel: choose a command&apos;s parameters and preview the result
Parameters Panel</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>命令</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Restore Defaults</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>默认 %1</source>
        <translation>default %1</translation>
    </message>
    <message>
        <source>这个命令没有参数。</source>
        <translation>This command has no parameters.</translation>
    </message>
    <message>
        <source>%1：%2 至 %3，默认 %4</source>
        <translation>%1: %2 to %3, default %4</translation>
    </message>
    <message>
        <source>这个命令改写原图，不预览；按“应用”执行。</source>
        <translation>This command rewrites the picture itself and is not previewed; press Apply to run it.</translation>
    </message>
    <message>
        <source>打开一幅位图后，改变数值即可看到结果。</source>
        <translation>Open a bitmap, then change a value to see the result.</translation>
    </message>
    <message>
        <source>只保留相位：P(u, v) = F(u, v) / |F(u, v)|（|F| ≤ 10⁻⁹ × %1 处为 0）</source>
        <translation>Phase only: P(u, v) = F(u, v) / |F(u, v)| (0 where |F| ≤ 10⁻⁹ × %1)</translation>
    </message>
    <message>
        <source>r(%1, %2) = Re(P 的逆变换) / (W × H)：对全部 %3 个频率求和 = %4</source>
        <translation>r(%1, %2) = Re(inverse transform of P) / (W × H): a sum over all %3 frequencies = %4</translation>
    </message>
    <message>
        <source>r 处处相同（%1）：全部为 0</source>
        <translation>r is the same everywhere (%1): all 0</translation>
    </message>
    <message>
        <source>线性拉伸：255 × ((r − 最小值 %1) / (最大值 %2 − 最小值)) = %3，取整</source>
        <translation>Linear stretch: 255 × ((r − minimum %1) / (maximum %2 − minimum)) = %3, truncated</translation>
    </message>
    <message>
        <source>频率 u = (%1 − W div 2) mod W = %2，v = (%3 − H div 2) mod H = %4</source>
        <translation>Frequency u = (%1 − W div 2) mod W = %2, v = (%3 − H div 2) mod H = %4</translation>
    </message>
    <message>
        <source>F(u, v) = Σ g(x, y)·e^(−2πi(ux/W + vy/H)) = %1</source>
        <translation>F(u, v) = Σ g(x, y)·e^(−2πi(ux/W + vy/H)) = %1</translation>
    </message>
    <message>
        <source>|F| = %1</source>
        <translation>|F| = %1</translation>
    </message>
    <message>
        <source>L = ln(1 + |F|) = %1；最大的 L：%2</source>
        <translation>L = ln(1 + |F|) = %1; largest L: %2</translation>
    </message>
    <message>
        <source>255 × L / Lmax = %1（双精度的精确值），取整 = %2</source>
        <translation>255 × L / Lmax = %1 (the exact double), truncated = %2</translation>
    </message>
    <message>
        <source>Lmax = 0：整幅频谱为 0，写 %1</source>
        <translation>Lmax = 0: the whole spectrum is 0, written %1</translation>
    </message>
    <message>
        <source>|F| ≤ 10⁻⁹ × %1：舍入误差，相位取 0</source>
        <translation>|F| ≤ 10⁻⁹ × %1: rounding noise, phase taken as 0</translation>
    </message>
    <message>
        <source>φ = atan2(Im F, Re F) = %1</source>
        <translation>φ = atan2(Im F, Re F) = %1</translation>
    </message>
    <message>
        <source>min(255, 255 × (φ + π) / (2π))，取整 = %1</source>
        <translation>min(255, 255 × (φ + π) / (2π)), truncated = %1</translation>
    </message>
    <message>
        <source>理想</source>
        <translation>Ideal</translation>
    </message>
    <message>
        <source>巴特沃斯</source>
        <translation>Butterworth</translation>
    </message>
    <message>
        <source>高斯</source>
        <translation>Gaussian</translation>
    </message>
    <message>
        <source>此像素自己的频率 (u, v) = (%1, %2)：D = sqrt(min(u, W − u)² + min(v, H − v)²) = sqrt(%3 × %3 + %4 × %4) = %5</source>
        <translation>This pixel&apos;s own frequency (u, v) = (%1, %2): D = sqrt(min(u, W − u)² + min(v, H − v)²) = sqrt(%3 × %3 + %4 × %4) = %5</translation>
    </message>
    <message>
        <source>%1%2滤波在这个频率的增益 H = %3</source>
        <translation>Gain of the %1 %2 filter at this frequency: H = %3</translation>
    </message>
    <message>
        <source>高通</source>
        <translation>high-pass</translation>
    </message>
    <message>
        <source>低通</source>
        <translation>low-pass</translation>
    </message>
    <message>
        <source>r = Re(F·H 的逆变换) / (W × H) = %1：它是全部 %2 个频率的和，每个频率的 F 乘以它自己的 H</source>
        <translation>r = Re(inverse transform of F·H) / (W × H) = %1: a sum over all %2 frequencies, each one&apos;s F times its own H</translation>
    </message>
    <message>
        <source>floor(r + 128 + 0.5)，限制在 0 … 255 = %1</source>
        <translation>floor(r + 128 + 0.5), limited to 0 … 255 = %1</translation>
    </message>
    <message>
        <source>floor(r + 0.5)，限制在 0 … 255 = %1</source>
        <translation>floor(r + 0.5), limited to 0 … 255 = %1</translation>
    </message>
    <message>
        <source>单元 (j = %1, θ = %1°, r = %2，距原点 %3)</source>
        <translation>cell (j = %1, θ = %1°, r = %2, distance %3 from the origin)</translation>
    </message>
    <message>
        <source>D = ceil(sqrt((W − 1)² + (H − 1)²)) = %1；每个边界点（Sobel 的黑点）为 180 个角度各投一票：r = floor(x·cos θ + y·sin θ + 0.5) + D</source>
        <translation>D = ceil(sqrt((W − 1)² + (H − 1)²)) = %1; every edge pixel (Sobel&apos;s black pixels) votes once for each of 180 angles: r = floor(x·cos θ + y·sin θ + 0.5) + D</translation>
    </message>
    <message>
        <source>第 %1 列 → j = %1 × 180 div W = %2；第 %3 行 → r = %3 × (2D + 1) div H = %4</source>
        <translation>Column %1 → j = %1 × 180 div W = %2; row %3 → r = %3 × (2D + 1) div H = %4</translation>
    </message>
    <message>
        <source>%1：%2 票；最多的单元 %3 票</source>
        <translation>%1: %2 votes; the fullest cell has %3</translation>
    </message>
    <message>
        <source>没有边界点：全白</source>
        <translation>No edge pixels: all white</translation>
    </message>
    <message>
        <source>255 − (255 × %1) div %2 = %3</source>
        <translation>255 − (255 × %1) div %2 = %3</translation>
    </message>
    <message>
        <source>选出的直线：%1 条（峰值：票数 &gt; 0 且不少于 j、r 各相差 2 以内的每个单元）</source>
        <translation>Lines chosen: %1 (peaks: more than 0 votes and no fewer than any cell within 2 in j and in r)</translation>
    </message>
    <message>
        <source>此像素在直线 %1 上（%2 票）：floor(%3·cos %4° + %5·sin %4° + 0.5) + D = %6</source>
        <translation>This pixel lies on the line %1 (%2 votes): floor(%3·cos %4° + %5·sin %4° + 0.5) + D = %6</translation>
    </message>
    <message>
        <source>写入红色 %1</source>
        <translation>Writes red %1</translation>
    </message>
    <message>
        <source>此像素不在任何选出的直线上：原图的灰度 %1</source>
        <translation>This pixel lies on none of the lines chosen: the picture&apos;s grey level %1</translation>
    </message>
    <message>
        <source>傅里叶频谱</source>
        <translation>Fourier Spectrum</translation>
    </message>
    <message>
        <source>计算灰度图的二维离散傅里叶变换，零频率放在窗格中心：右上格是对数幅度谱 ln(1 + |F|)，左下格是相位，右下格是只用相位（幅度全取 1）重建的图像，轮廓仍能辨认。</source>
        <translation>Computes the two-dimensional discrete Fourier transform of the grey picture, with the zero frequency at the centre of each pane: top right the log magnitude ln(1 + |F|), bottom left the phase, bottom right the picture rebuilt from the phase alone (every magnitude taken as 1), in which the outlines can still be made out.</translation>
    </message>
    <message>
        <source>频谱（对数幅度）</source>
        <translation>Spectrum (log magnitude)</translation>
    </message>
    <message>
        <source>相位</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>仅由相位重建</source>
        <translation>Rebuilt from the phase alone</translation>
    </message>
    <message>
        <source>频域低通滤波</source>
        <translation>Frequency-Domain Low-Pass Filter</translation>
    </message>
    <message>
        <source>在频域中保留离零频率近的低频、减弱远处的高频，再变换回来：三格分别是理想、巴特沃斯（阶数 n）和高斯低通滤波，截止距离 D0；图像变平滑，理想滤波会出现振铃。</source>
        <translation>Keeps the low frequencies near zero frequency and weakens the high ones further out, then transforms back: the three panes are the ideal, Butterworth (order n) and Gaussian low-pass filters with cut-off distance D0; the picture is smoothed, and the ideal filter rings.</translation>
    </message>
    <message>
        <source>理想低通 D0=%1</source>
        <translation>Ideal low-pass D0=%1</translation>
    </message>
    <message>
        <source>巴特沃斯低通 D0=%1 n=%2</source>
        <translation>Butterworth low-pass D0=%1 n=%2</translation>
    </message>
    <message>
        <source>高斯低通 D0=%1</source>
        <translation>Gaussian low-pass D0=%1</translation>
    </message>
    <message>
        <source>频域高通滤波</source>
        <translation>Frequency-Domain High-Pass Filter</translation>
    </message>
    <message>
        <source>在频域中去掉低频、保留高频，再变换回来：三格分别是理想、巴特沃斯（阶数 n）和高斯高通滤波，截止距离 D0；结果加 128 显示，平坦区域为中灰，边缘和细节突出。</source>
        <translation>Removes the low frequencies and keeps the high ones, then transforms back: the three panes are the ideal, Butterworth (order n) and Gaussian high-pass filters with cut-off distance D0; the results are shown plus 128, so flat areas are mid-grey and edges and detail stand out.</translation>
    </message>
    <message>
        <source>理想高通 D0=%1 (+128)</source>
        <translation>Ideal high-pass D0=%1 (+128)</translation>
    </message>
    <message>
        <source>巴特沃斯高通 D0=%1 n=%2 (+128)</source>
        <translation>Butterworth high-pass D0=%1 n=%2 (+128)</translation>
    </message>
    <message>
        <source>高斯高通 D0=%1 (+128)</source>
        <translation>Gaussian high-pass D0=%1 (+128)</translation>
    </message>
    <message>
        <source>Hough 直线检测</source>
        <translation>Hough Line Detection</translation>
    </message>
    <message>
        <source>先用 Sobel 算子（门限 T）找出边界点，每个边界点为经过它的每条直线 (θ, r) 投一票，θ 每隔 1°：左下格是累加器（越黑票数越多），右下格在灰度原图上用红色画出票数最多的 k 条直线。</source>
        <translation>Finds the edge pixels with the Sobel operator (threshold T); every edge pixel votes for each line (θ, r) through it, θ in steps of 1°: bottom left the accumulator (the darker, the more votes), bottom right the k lines with the most votes in red over the grey picture.</translation>
    </message>
    <message>
        <source>Sobel 边缘 T=%1</source>
        <translation>Sobel edges T=%1</translation>
    </message>
    <message>
        <source>Hough 累加器</source>
        <translation>Hough accumulator</translation>
    </message>
    <message>
        <source>最强的 %1 条直线</source>
        <translation>The %1 strongest lines</translation>
    </message>
    <message>
        <source>频域(&amp;Q)</source>
        <translation>Fre&amp;quency</translation>
    </message>
    <message>
        <source>%1（派生）</source>
        <translation>%1 (derived)</translation>
    </message>
    <message>
        <source>内存不足：这一步无法撤消</source>
        <translation>Not enough memory: this step cannot be undone</translation>
    </message>
    <message>
        <source>重做(&amp;R)	Ctrl+Y</source>
        <translation>&amp;Redo	Ctrl+Y</translation>
    </message>
    <message>
        <source>以窗格 1 为原图(&amp;1)	Ctrl+1</source>
        <translation>Use Pane &amp;1 as Picture	Ctrl+1</translation>
    </message>
    <message>
        <source>以窗格 2 为原图(&amp;2)	Ctrl+2</source>
        <translation>Use Pane &amp;2 as Picture	Ctrl+2</translation>
    </message>
    <message>
        <source>以窗格 3 为原图(&amp;3)	Ctrl+3</source>
        <translation>Use Pane &amp;3 as Picture	Ctrl+3</translation>
    </message>
    <message>
        <source>联动窗格(&amp;K)	Ctrl+L</source>
        <translation>Lin&amp;ked Panes	Ctrl+L</translation>
    </message>
    <message>
        <source>把视图分成四块，同时显示四个窗格的同一区域，一起滚动和缩放
联动窗格</source>
        <translation>Split the view in four, showing the same region of all four panes, scrolled and zoomed together
Linked Panes</translation>
    </message>
    <message>
        <source>从种子像素出发，把灰度与种子相差不超过门限 T 的四邻像素并入同一区域，每个区域涂成种子的灰度；T 越大区域越少越大。</source>
        <translation>Starting from seed pixels, joins 4-neighbours whose grey level differs from the seed&apos;s by at most T (≤ T) into one region and paints each region in its seed&apos;s level; the larger T, the fewer and larger the regions.</translation>
    </message>
    <message>
        <source>基于 Qt %1 构建</source>
        <translation>Built with Qt %1</translation>
    </message>
    <message>
        <source>按 MIT 许可证发布</source>
        <translation>Under the MIT License</translation>
    </message>
    <message>
        <source>权值 wi / d</source>
        <translation>weights wi / d</translation>
    </message>
    <message>
        <source>模板 [%1; %2; %3] 除以 d = %4</source>
        <translation>template [%1; %2; %3] divided by d = %4</translation>
    </message>
    <message>
        <source>取绝对值：|s| = %1</source>
        <translation>absolute value: |s| = %1</translation>
    </message>
    <message>
        <source>加 128：s + 128 = %1 + 128 = %2</source>
        <translation>plus 128: s + 128 = %1 + 128 = %2</translation>
    </message>
    <message>
        <source>限幅：%1 ≤ 0，取 0</source>
        <translation>clamp: %1 ≤ 0, 0 is taken</translation>
    </message>
    <message>
        <source>限幅：%1 ≥ 255，取 255</source>
        <translation>clamp: %1 ≥ 255, 255 is taken</translation>
    </message>
    <message>
        <source>限幅：0 &lt; %1 &lt; 255，不变</source>
        <translation>clamp: 0 &lt; %1 &lt; 255, unchanged</translation>
    </message>
    <message>
        <source>像素总数 N = %1；灰度 ≤ %2 的像素 c = %3</source>
        <translation>pixels in all N = %1; pixels of level ≤ %2: c = %3</translation>
    </message>
    <message>
        <source>s = (510 × c + N) div (2N) = (510 × %1 + %2) div %3 = %4</source>
        <translation>s = (510 × c + N) div (2N) = (510 × %1 + %2) div %3 = %4</translation>
    </message>
    <message>
        <source>窗口：第 %1..%2 列、第 %3..%4 行（m × m 方窗截在图内）</source>
        <translation>window: columns %1..%2, rows %3..%4 (the m × m square cut to the picture)</translation>
    </message>
    <message>
        <source>腐蚀：窗口中的最小值 E = %1</source>
        <translation>erosion: the least level in the window E = %1</translation>
    </message>
    <message>
        <source>膨胀：窗口中的最大值 D = %1</source>
        <translation>dilation: the greatest level in the window D = %1</translation>
    </message>
    <message>
        <source>梯度 = D − E = %1 − %2 = %3</source>
        <translation>gradient = D − E = %1 − %2 = %3</translation>
    </message>
    <message>
        <source>先膨胀：窗口中每个像素的膨胀值（各自窗口的最大值）：</source>
        <translation>dilation first: the dilation of every pixel in the window (the greatest level of its own window):</translation>
    </message>
    <message>
        <source>先腐蚀：窗口中每个像素的腐蚀值（各自窗口的最小值）：</source>
        <translation>erosion first: the erosion of every pixel in the window (the least level of its own window):</translation>
    </message>
    <message>
        <source>再腐蚀：其中的最小值 = %1（闭运算）</source>
        <translation>then erosion: the least of them = %1 (closing)</translation>
    </message>
    <message>
        <source>再膨胀：其中的最大值 = %1（开运算）</source>
        <translation>then dilation: the greatest of them = %1 (opening)</translation>
    </message>
    <message>
        <source>顶帽 = 原图灰度 − 开运算 = %1 − %2 = %3</source>
        <translation>top-hat = source level − opening = %1 − %2 = %3</translation>
    </message>
    <message>
        <source>第 %1 次抽取：状态 %2 + %3 × 0x9E3779B97F4A7C15 → 输出 %4；%5 = (输出 &gt;&gt; 11) × 2^−53 = %6</source>
        <translation>draw %1: state %2 + %3 × 0x9E3779B97F4A7C15 → output %4; %5 = (output &gt;&gt; 11) × 2^−53 = %6</translation>
    </message>
    <message>
        <source>原图灰度 g = %1；窗格 %2 的发生器初始状态 = 种子 × 4 + %2 = %3</source>
        <translation>source level g = %1; the generator of pane %2 starts at seed × 4 + %2 = %3</translation>
    </message>
    <message>
        <source>r &lt; p/200 = %1：椒（黑）</source>
        <translation>r &lt; p/200 = %1: pepper (black)</translation>
    </message>
    <message>
        <source>p/200 = %1 ≤ r &lt; p/100 = %2：盐（白）</source>
        <translation>p/200 = %1 ≤ r &lt; p/100 = %2: salt (white)</translation>
    </message>
    <message>
        <source>r ≥ p/100 = %1：保持原灰度</source>
        <translation>r ≥ p/100 = %1: the level stays</translation>
    </message>
    <message>
        <source>u1 = 1 − u = %1</source>
        <translation>u1 = 1 − u = %1</translation>
    </message>
    <message>
        <source>z = sqrt(−2 ln u1) × cos(2π u2) = %1</source>
        <translation>z = sqrt(−2 ln u1) × cos(2π u2) = %1</translation>
    </message>
    <message>
        <source>g + σ × z + 0.5 = %1 + %2 × %3 + 0.5 = %4，向下取整 %5，限于 0..255：%6</source>
        <translation>g + σ × z + 0.5 = %1 + %2 × %3 + 0.5 = %4, rounded down %5, kept to 0..255: %6</translation>
    </message>
    <message>
        <source>对 T = 0…255：σ(T) = (w0 × w1) × (m0/w0 − m1/w1)²，一类为灰度 ≤ T 的像素</source>
        <translation>for T = 0…255: σ(T) = (w0 × w1) × (m0/w0 − m1/w1)², one class being the pixels of level ≤ T</translation>
    </message>
    <message>
        <source>最大的 σ 在 T* = %1：σ(T*) = %2（取最大者中最小的 T）</source>
        <translation>the largest σ is at T* = %1: σ(T*) = %2 (the least T of the largest)</translation>
    </message>
    <message>
        <source>原图灰度 %1 &gt; T* = %2：白</source>
        <translation>source level %1 &gt; T* = %2: white</translation>
    </message>
    <message>
        <source>原图灰度 %1 ≤ T* = %2：黑</source>
        <translation>source level %1 ≤ T* = %2: black</translation>
    </message>
    <message>
        <source>这一列的灰度就是 T*：整列画成红色</source>
        <translation>this column stands for T*: the whole column is red</translation>
    </message>
    <message>
        <source>σ(%1) = %2：柱高 = σ × H / σ(T*) = %2 × %3 / %4，取整 %5</source>
        <translation>σ(%1) = %2: bar height = σ × H / σ(T*) = %2 × %3 / %4, truncated %5</translation>
    </message>
    <message>
        <source>所有 σ 都是 0：柱高 0</source>
        <translation>every σ is 0: bar height 0</translation>
    </message>
    <message>
        <source>直方图均衡化</source>
        <translation>Histogram Equalisation</translation>
    </message>
    <message>
        <source>把每个灰度级换成它在累积直方图中所占的份额（乘 255 后四舍五入），使各灰度级的像素数尽量均匀、对比度增强；下方两格是原图和结果的直方图。</source>
        <translation>Replaces every grey level by its share of the cumulative histogram (times 255, rounded), so that the levels hold about as many pixels each and the contrast rises; the two panes below are the histograms of the source and of the result.</translation>
    </message>
    <message>
        <source>原图直方图</source>
        <translation>Source histogram</translation>
    </message>
    <message>
        <source>均衡化后直方图</source>
        <translation>Histogram after equalisation</translation>
    </message>
    <message>
        <source>自定义模板</source>
        <translation>Custom Template</translation>
    </message>
    <message>
        <source>用自己给出的 3×3 整数模板 w1…w9（按行，w1 在左上）除以 d 对图像做卷积：右上格是限于 0…255 的响应，左下格是响应的绝对值，右下格是响应加 128；最外一圈像素不写。</source>
        <translation>Convolves the picture with a 3×3 template of your own, whole weights w1…w9 (row by row, w1 top left) divided by d: top right the response kept to 0…255, bottom left its absolute value, bottom right the response plus 128; the outermost pixels are not written.</translation>
    </message>
    <message>
        <source>响应的绝对值</source>
        <translation>Absolute response</translation>
    </message>
    <message>
        <source>响应 + 128</source>
        <translation>Response + 128</translation>
    </message>
    <message>
        <source>添加椒盐噪声</source>
        <translation>Add Salt-and-Pepper Noise</translation>
    </message>
    <message>
        <source>以 p% 的概率把像素换成黑点或白点（各占一半），三格是三种 p；标题给出与原图相比的峰值信噪比 PSNR。同一种子总得到同样的噪声。</source>
        <translation>Turns pixels black or white (half each) with probability p%, three values of p side by side; the captions give the peak signal-to-noise ratio PSNR against the source. The same seed always gives the same noise.</translation>
    </message>
    <message>
        <source>椒盐噪声 p=%1% PSNR=%2dB</source>
        <translation>Salt and pepper p=%1% PSNR=%2dB</translation>
    </message>
    <message>
        <source>添加高斯噪声</source>
        <translation>Add Gaussian Noise</translation>
    </message>
    <message>
        <source>给每个像素加上标准差为 σ 的高斯噪声并四舍五入、限于 0…255，三格是三种 σ；标题给出与原图相比的峰值信噪比 PSNR。同一种子总得到同样的噪声。</source>
        <translation>Adds Gaussian noise of standard deviation σ to every pixel, rounded and kept to 0…255, three values of σ side by side; the captions give the peak signal-to-noise ratio PSNR against the source. The same seed always gives the same noise.</translation>
    </message>
    <message>
        <source>高斯噪声 σ=%1 PSNR=%2dB</source>
        <translation>Gaussian noise σ=%1 PSNR=%2dB</translation>
    </message>
    <message>
        <source>腐蚀、膨胀与梯度</source>
        <translation>Erosion, Dilation and Gradient</translation>
    </message>
    <message>
        <source>灰度形态学：腐蚀取 m×m 方窗（截在图内）中的最小值，膨胀取最大值，形态学梯度是两者之差，勾出边缘。</source>
        <translation>Grey-level morphology: erosion takes the least level of the m×m square (cut to the picture), dilation the greatest, and the morphological gradient, their difference, outlines the edges.</translation>
    </message>
    <message>
        <source>腐蚀</source>
        <translation>Erosion</translation>
    </message>
    <message>
        <source>腐蚀 m=%1</source>
        <translation>Erosion m=%1</translation>
    </message>
    <message>
        <source>膨胀</source>
        <translation>Dilation</translation>
    </message>
    <message>
        <source>膨胀 m=%1</source>
        <translation>Dilation m=%1</translation>
    </message>
    <message>
        <source>形态学梯度</source>
        <translation>Morphological gradient</translation>
    </message>
    <message>
        <source>形态学梯度 m=%1</source>
        <translation>Morphological gradient m=%1</translation>
    </message>
    <message>
        <source>开运算、闭运算与顶帽</source>
        <translation>Opening, Closing and Top-Hat</translation>
    </message>
    <message>
        <source>开运算先腐蚀再膨胀，去掉比窗口小的亮细节；闭运算先膨胀再腐蚀，填平比窗口小的暗细节；顶帽是原图减去开运算，留下那些亮细节。</source>
        <translation>Opening erodes, then dilates, removing bright details smaller than the window; closing dilates, then erodes, filling dark details smaller than it; the top-hat, the source minus its opening, keeps those bright details.</translation>
    </message>
    <message>
        <source>开运算</source>
        <translation>Opening</translation>
    </message>
    <message>
        <source>开运算 m=%1</source>
        <translation>Opening m=%1</translation>
    </message>
    <message>
        <source>闭运算</source>
        <translation>Closing</translation>
    </message>
    <message>
        <source>闭运算 m=%1</source>
        <translation>Closing m=%1</translation>
    </message>
    <message>
        <source>顶帽</source>
        <translation>Top-hat</translation>
    </message>
    <message>
        <source>顶帽 m=%1</source>
        <translation>Top-hat m=%1</translation>
    </message>
    <message>
        <source>Otsu 自动门限</source>
        <translation>Otsu Automatic Threshold</translation>
    </message>
    <message>
        <source>Otsu 法自动选门限：对每个 T 把像素分成不高于 T 和高于 T 两类，取类间方差最大的 T；左下格是各 T 的类间方差，右下格是直方图，红线是选中的门限。</source>
        <translation>Otsu&apos;s method chooses the threshold: every T splits the pixels into those at or below T and those above it, and the T with the largest between-class variance is taken; bottom left the variance of every T, bottom right the histogram, the red line the threshold chosen.</translation>
    </message>
    <message>
        <source>Otsu 门限 T=%1</source>
        <translation>Otsu threshold T=%1</translation>
    </message>
    <message>
        <source>类间方差</source>
        <translation>Between-class variance</translation>
    </message>
    <message>
        <source>直方图与门限</source>
        <translation>Histogram and threshold</translation>
    </message>
    <message>
        <source>窗格</source>
        <translation>Pane</translation>
    </message>
    <message>
        <source>标题</source>
        <translation>Caption</translation>
    </message>
    <message>
        <source>最小</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>最大</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>均值</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>标准差</source>
        <translation>Std Dev</translation>
    </message>
    <message>
        <source>灰度级数</source>
        <translation>Levels</translation>
    </message>
    <message>
        <source>灰度级</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>像素数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>累计 %</source>
        <translation>Cumulative %</translation>
    </message>
    <message>
        <source>窗格 %1 的直方图（灰度级取红色分量）</source>
        <translation>Histogram of pane %1 (grey level = red component)</translation>
    </message>
    <message>
        <source>统计(&amp;C)</source>
        <translation>Statisti&amp;cs</translation>
    </message>
    <message>
        <source>显示或隐藏统计：各窗格的最小、最大、均值、标准差、灰度级数、PSNR 和直方图
统计</source>
        <translation>Show or hide the statistics: each pane&apos;s min, max, mean, standard deviation, distinct levels, PSNR and histogram
Statistics</translation>
    </message>
    <message>
        <source>统计</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>直方图（灰度级取红色分量）：</source>
        <translation>Histogram (grey level = red component):</translation>
    </message>
    <message>
        <source>打开一幅图像后，这里列出各窗格的统计。</source>
        <translation>Open a picture to see the statistics of each pane here.</translation>
    </message>
    <message>
        <source>这是 %1 条命令中的第 %2 条：最后写入这个像素的命令</source>
        <translation>command %2 of the %1: the last to write this pixel</translation>
    </message>
    <message>
        <source>彩色图像的灰度级取红色分量：原图 (%1, %2) 是 %3，灰度 %4</source>
        <translation>a colour picture&apos;s grey level is its red component: source (%1, %2) is %3, grey level %4</translation>
    </message>
    <message>
        <source>原图 (%1, %2) 起 %3×%4（宽×高）的灰度（[ ] 为锚点，· 为不计入的格）：</source>
        <translation>levels of the %3×%4 (width × height) source window from (%1, %2) ([ ] the anchor, · a cell left out):</translation>
    </message>
    <message>
        <source>%1（精确值 %2：截断看的是没有写出的位）</source>
        <translation>%1 (exactly %2: the cut depends on the digits not shown)</translation>
    </message>
    <message>
        <source>%1（精确值 %2：比较看的是没有写出的位）</source>
        <translation>%1 (exactly %2: the comparison depends on the digits not shown)</translation>
    </message>
    <message>
        <source>图只有 1 列：255 × x / (W − 1) 没有定义，这一列由本程序约定表示灰度 0</source>
        <translation>the picture is 1 column wide: 255 × x / (W − 1) is undefined, and this program chooses level 0 for the column</translation>
    </message>
    <message>
        <source>此像素保留的颜色：%1</source>
        <translation>the colour this pixel keeps: %1</translation>
    </message>
    <message>
        <source>设置文件 %1 不是普通文件，本次使用默认设置，不会改写它</source>
        <translation>The settings file %1 is not a regular file: this run uses the defaults and leaves it as it is</translation>
    </message>
    <message>
        <source>设置文件 %1 大于 1 MB，本次使用默认设置，不会改写它</source>
        <translation>The settings file %1 is larger than 1 MB: this run uses the defaults and leaves it as it is</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>磁盘已满</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>超出了文件大小限制（ulimit -f）</source>
        <translation>beyond the file size limit (ulimit -f)</translation>
    </message>
    <message>
        <source>内存不足，网格未能画出</source>
        <translation>out of memory: the grid could not be drawn</translation>
    </message>
    <message>
        <source>数字图像处理实验报告</source>
        <translation>Digital Image Processing Lab Report</translation>
    </message>
    <message>
        <source>图像</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>窗格 %1 的直方图</source>
        <translation>histogram of pane %1</translation>
    </message>
    <message>
        <source>“%1”的 2×2 窗格：%2</source>
        <translation>The 2×2 panes of “%1”: %2</translation>
    </message>
    <message>
        <source>%1为%2</source>
        <translation>%1 shows %2</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>窗格 %1 (%2, %3) 的值是多少？参数：%4</source>
        <translation>What is pane %1 at (%2, %3)? Values: %4</translation>
    </message>
    <message>
        <source>灰度 %1</source>
        <translation>level %1</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>top left</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>top right</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>bottom left</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>bottom right</translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>学号</source>
        <translation>Student number</translation>
    </message>
    <message>
        <source>班级</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>观察要点</source>
        <translation>What to look for</translation>
    </message>
    <message>
        <source>各窗格的统计</source>
        <translation>Statistics of the panes</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Shows</translation>
    </message>
    <message>
        <source>PSNR (dB)</source>
        <translation>PSNR (dB)</translation>
    </message>
    <message>
        <source>相同</source>
        <translation>same</translation>
    </message>
    <message>
        <source>练习</source>
        <translation>Exercises</translation>
    </message>
    <message>
        <source>第 %1.%2 题</source>
        <translation>Question %1.%2</translation>
    </message>
    <message>
        <source>此命令的结果不能逐像素手算，没有练习。</source>
        <translation>This command&apos;s result cannot be worked out pixel by pixel by hand: no exercises.</translation>
    </message>
    <message>
        <source>练习答案</source>
        <translation>Answers to the exercises</translation>
    </message>
    <message>
        <source>答案：%1</source>
        <translation>Answer: %1</translation>
    </message>
    <message>
        <source>柱子集中在哪一段灰度：偏左说明图像偏暗，偏右说明偏亮。</source>
        <translation>Where the bars gather: to the left the picture is dark, to the right it is light.</translation>
    </message>
    <message>
        <source>柱子分布得越宽，图像的对比度越高。</source>
        <translation>The wider the bars spread, the higher the picture&apos;s contrast.</translation>
    </message>
    <message>
        <source>结果的直方图只占 outlo…outhi 一段，图像显得发灰、对比度降低。</source>
        <translation>The result&apos;s histogram fills only outlo…outhi: the picture looks greyish, its contrast lower.</translation>
    </message>
    <message>
        <source>直方图的形状不变，只是被整体压窄并平移。</source>
        <translation>The histogram keeps its shape; it is only narrowed and shifted.</translation>
    </message>
    <message>
        <source>结果的直方图铺满 0…255，图像的对比度提高。</source>
        <translation>The result&apos;s histogram spans 0…255: the contrast rises.</translation>
    </message>
    <message>
        <source>原图已经用满 0…255 时结果与原图相同。</source>
        <translation>A picture that already uses 0…255 comes out unchanged.</translation>
    </message>
    <message>
        <source>计数很少的灰度级被忽略，拉伸得比自动线性拉伸更强。</source>
        <translation>Levels with few pixels are left out, so the stretch is stronger than the plain one.</translation>
    </message>
    <message>
        <source>范围以外的像素饱和为纯黑或纯白，直方图两端出现高柱。</source>
        <translation>Pixels outside the range saturate to black or white: tall bars rise at both ends.</translation>
    </message>
    <message>
        <source>边缘两侧出现亮暗镶边，a 越大镶边越明显。</source>
        <translation>Light and dark fringes line the edges, stronger as a grows.</translation>
    </message>
    <message>
        <source>平坦区域几乎不变，噪声也被一同放大。</source>
        <translation>Flat regions hardly change; noise is amplified as well.</translation>
    </message>
    <message>
        <source>与 4 邻域相比，斜方向的边缘也被加强。</source>
        <translation>Compared with the 4-neighbour template, diagonal edges are sharpened too.</translation>
    </message>
    <message>
        <source>a 较大时细节处出现饱和的黑白点。</source>
        <translation>With a large a, saturated black and white dots appear in the details.</translation>
    </message>
    <message>
        <source>上下左右取负权、对角取正权，锐化效果与前两种模板不同：注意对角方向的细节。</source>
        <translation>Negative weights beside and positive ones on the diagonals: look at details running diagonally.</translation>
    </message>
    <message>
        <source>比较三种 a 下边缘的镶边和噪声的增强。</source>
        <translation>Compare the fringes and the noise at the three values of a.</translation>
    </message>
    <message>
        <source>同一强度 a 下比较三种模板：哪一种边缘最突出，哪一种噪声最明显。</source>
        <translation>The three templates at one strength a: which sharpens edges most, which shows most noise.</translation>
    </message>
    <message>
        <source>加权 8 邻域模板在斜线附近的效果与其他两种不同。</source>
        <translation>The weighted 8-neighbour template treats diagonal lines differently from the other two.</translation>
    </message>
    <message>
        <source>中心权重最大，比邻域平均法保留更多细节。</source>
        <translation>The centre weighs most: more detail survives than with the neighbourhood average.</translation>
    </message>
    <message>
        <source>细小的噪声变淡，边缘略有模糊。</source>
        <translation>Fine noise fades; edges blur a little.</translation>
    </message>
    <message>
        <source>噪声点被削弱，但边缘和细线也变模糊。</source>
        <translation>Noise dots are weakened, but edges and thin lines blur as well.</translation>
    </message>
    <message>
        <source>孤立的亮点变成一片较暗的小斑。</source>
        <translation>An isolated bright dot becomes a small, dimmer patch.</translation>
    </message>
    <message>
        <source>a 越大，邻点权重越大，平滑越强、图像越模糊。</source>
        <translation>The larger a, the more the neighbours weigh: the smoothing is stronger, the picture blurrier.</translation>
    </message>
    <message>
        <source>a &gt; 1/8 时中心权重为负，边缘处出现反相的镶边。</source>
        <translation>With a &gt; 1/8 the centre weighs negative and edges get inverted fringes.</translation>
    </message>
    <message>
        <source>T 较小时接近邻域平均，T 较大时只有孤立噪声点被替换。</source>
        <translation>With a small T it is close to the neighbourhood average; with a large T only isolated dots are replaced.</translation>
    </message>
    <message>
        <source>与邻域平均法相比，边缘保留得更好。</source>
        <translation>Edges survive better than with the neighbourhood average.</translation>
    </message>
    <message>
        <source>椒盐噪声点被去掉，而边缘保持清晰，不像均值滤波那样变模糊。</source>
        <translation>Salt-and-pepper dots vanish while edges stay sharp, unlike with an average.</translation>
    </message>
    <message>
        <source>只有一行或一列的窗口只去除一个方向上的噪声，细线在与窗口垂直的方向上保留。</source>
        <translation>A window of one row or one column cleans one direction only; thin lines across it survive.</translation>
    </message>
    <message>
        <source>椒盐噪声被去掉，边缘不变模糊。</source>
        <translation>Salt-and-pepper noise is removed without blurring the edges.</translation>
    </message>
    <message>
        <source>窗口越大，去噪越强，但细线和尖角也会被去掉。</source>
        <translation>The larger the window, the stronger the cleaning, but thin lines and sharp corners go too.</translation>
    </message>
    <message>
        <source>浅色部分与深色部分合起来就是原图：灰度等于 T 的像素在两部分中都出现。</source>
        <translation>The light and dark parts together make the picture; pixels at exactly T are in both.</translation>
    </message>
    <message>
        <source>改变 T，观察目标与背景在哪一个门限处分得最清楚。</source>
        <translation>Change T and watch at which threshold object and background part best.</translation>
    </message>
    <message>
        <source>门限越低，黑色边界越多越粗，噪声也被当成边界。</source>
        <translation>The lower the threshold, the more and thicker the black edges, noise taken for edges too.</translation>
    </message>
    <message>
        <source>2×2 模板使边界略向右下偏移。</source>
        <translation>The 2×2 templates shift the edges slightly towards the lower right.</translation>
    </message>
    <message>
        <source>与 Roberts 相比，边界更连续、对噪声不那么敏感。</source>
        <translation>Compared with Roberts, edges are more continuous and less sensitive to noise.</translation>
    </message>
    <message>
        <source>三种门限下边界的多少和粗细。</source>
        <translation>How many edges there are, and how thick, at the three thresholds.</translation>
    </message>
    <message>
        <source>3×3 模板兼顾平滑，边界比 Roberts 更粗更完整。</source>
        <translation>The 3×3 templates also smooth: edges come out thicker and more complete than with Roberts.</translation>
    </message>
    <message>
        <source>门限过高时弱边界断开，过低时背景中出现杂点。</source>
        <translation>Too high a threshold breaks weak edges; too low, specks appear in the background.</translation>
    </message>
    <message>
        <source>中心行列权重加倍，边界比 Prewitt 更清楚。</source>
        <translation>The centre row and column weigh double: edges are clearer than with Prewitt.</translation>
    </message>
    <message>
        <source>比较三种门限下保留的边界，选出最合适的门限。</source>
        <translation>Compare the edges kept at the three thresholds and pick the best one.</translation>
    </message>
    <message>
        <source>只有水平方向的边界被画出，垂直边界几乎消失。</source>
        <translation>Only horizontal edges are drawn; vertical ones all but vanish.</translation>
    </message>
    <message>
        <source>与垂直边界检测的结果对照。</source>
        <translation>Compare with the vertical edge detection.</translation>
    </message>
    <message>
        <source>只有垂直方向的边界被画出，水平边界几乎消失。</source>
        <translation>Only vertical edges are drawn; horizontal ones all but vanish.</translation>
    </message>
    <message>
        <source>与水平边界检测的结果对照。</source>
        <translation>Compare with the horizontal edge detection.</translation>
    </message>
    <message>
        <source>此命令不改变任何窗格：结果窗格保持运行前的内容。</source>
        <translation>This command changes no pane: the result panes keep what they held.</translation>
    </message>
    <message>
        <source>区域分裂合并没有实现，可与区域生长法的结果对照思考它应有的效果。</source>
        <translation>Split and merge is not implemented; think of what it would give beside region growing.</translation>
    </message>
    <message>
        <source>门限 T 越大，区域越少越大，细节被并入大区域。</source>
        <translation>The larger T, the fewer and larger the regions; details merge into big ones.</translation>
    </message>
    <message>
        <source>每个区域涂成其种子的灰度，区域的形状取决于种子的位置。</source>
        <translation>Each region is painted its seed&apos;s grey; its shape depends on where the seed lies.</translation>
    </message>
    <message>
        <source>计数图中最高的峰对应图中最明显的一条过左上角的直线。</source>
        <translation>The highest peak of the counts is the clearest line through the top-left corner.</translation>
    </message>
    <message>
        <source>门限 T 改变哪些像素算作暗像素，从而改变峰的高度。</source>
        <translation>T decides which pixels count as dark, and so how high the peaks stand.</translation>
    </message>
    <message>
        <source>转换后原图只剩红色分量的明暗，红色物体变亮、蓝色物体变暗。</source>
        <translation>Only the red component&apos;s lightness is left: red things turn light, blue ones dark.</translation>
    </message>
    <message>
        <source>其余窗格被隐藏，之后的命令都以这幅灰度图为原图。</source>
        <translation>The other panes are hidden; every later command reads this grey picture.</translation>
    </message>
    <message>
        <source>原图中灰度相近、肉眼难以区分的区域，在伪彩色图中变成不同的颜色。</source>
        <translation>Regions of nearly equal grey, hard to tell apart, take different colours.</translation>
    </message>
    <message>
        <source>颜色由蓝到红对应灰度由暗到亮，颜色的跳变处就是灰度的等值线。</source>
        <translation>Blue to red follows dark to light; where the colour jumps runs a line of equal grey.</translation>
    </message>
    <message>
        <source>幅度谱中心最亮：图像的能量大多集中在低频；图中的直线边缘在频谱里变成与之垂直的亮线。</source>
        <translation>The spectrum is brightest at its centre: most of the energy is in the low frequencies; a straight edge becomes a bright line across it at right angles.</translation>
    </message>
    <message>
        <source>只用相位重建的图像仍能看出轮廓：形状主要由相位决定。</source>
        <translation>The picture rebuilt from the phase alone still shows the outlines: the phase carries the shapes.</translation>
    </message>
    <message>
        <source>D0 越小图像越模糊；理想低通在边缘旁出现振铃，巴特沃斯和高斯低通几乎没有。</source>
        <translation>The smaller D0, the blurrier the picture; the ideal low-pass rings beside edges, Butterworth and Gaussian hardly at all.</translation>
    </message>
    <message>
        <source>比较三种滤波器在同一 D0 下的平滑程度。</source>
        <translation>Compare how much the three filters smooth at the same D0.</translation>
    </message>
    <message>
        <source>平坦区域变成中灰，只留下边缘和细节；D0 越大，留下的细节越细。</source>
        <translation>Flat regions turn mid-grey and only edges and details remain; the larger D0, the finer the details kept.</translation>
    </message>
    <message>
        <source>理想高通在边缘旁出现振铃，高斯高通最平滑。</source>
        <translation>The ideal high-pass rings beside edges; the Gaussian one is the smoothest.</translation>
    </message>
    <message>
        <source>累加器中每个黑点（票多处）对应图中的一条直线；同一直线上的边界点越多，点越突出。</source>
        <translation>Each dark spot of the accumulator is one straight line of the picture; the more edge points on the line, the stronger the spot.</translation>
    </message>
    <message>
        <source>改变门限 T 和条数 k，观察哪些直线被找到。</source>
        <translation>Change the threshold T and the count k and watch which lines are found.</translation>
    </message>
    <message>
        <source>结果的直方图铺开到整个 0…255，原来像素多的灰度段被拉开，对比度增强。</source>
        <translation>The result&apos;s histogram spreads over all of 0…255: crowded ranges of levels are pulled apart and the contrast rises.</translation>
    </message>
    <message>
        <source>均衡后的直方图并不完全平坦：同一灰度级的像素总被映射到同一个灰度。</source>
        <translation>The equalised histogram is not quite flat: all pixels of one level map to one level.</translation>
    </message>
    <message>
        <source>p 越大黑白噪点越多，PSNR 越低。</source>
        <translation>The larger p, the more black and white dots and the lower the PSNR.</translation>
    </message>
    <message>
        <source>用中值滤波去除这些噪点，与均值平滑比较。</source>
        <translation>Remove the dots with a median filter and compare with an average.</translation>
    </message>
    <message>
        <source>σ 越大图像越粗糙，PSNR 越低。</source>
        <translation>The larger σ, the grainier the picture and the lower the PSNR.</translation>
    </message>
    <message>
        <source>用低通或均值平滑减弱这种噪声，与中值滤波比较。</source>
        <translation>Weaken this noise with a low-pass or average filter and compare with a median.</translation>
    </message>
    <message>
        <source>腐蚀使亮区缩小、暗区扩大，膨胀相反；窗口 m 越大变化越明显。</source>
        <translation>Erosion shrinks light regions and grows dark ones, dilation the reverse; the larger m, the stronger.</translation>
    </message>
    <message>
        <source>形态学梯度在边缘处亮、在平坦处暗，与 Sobel 的边界比较。</source>
        <translation>The morphological gradient is light at edges and dark on flat ground: compare with Sobel&apos;s edges.</translation>
    </message>
    <message>
        <source>开运算去掉比窗口小的亮点，闭运算填平比窗口小的暗点，大的形状保持不变。</source>
        <translation>Opening removes light specks smaller than the window, closing fills dark ones; large shapes stay.</translation>
    </message>
    <message>
        <source>顶帽只留下被开运算去掉的亮细节。</source>
        <translation>The top-hat keeps only the light details the opening removed.</translation>
    </message>
    <message>
        <source>类间方差曲线的最高点就是选中的门限，红线落在直方图两个峰之间。</source>
        <translation>The top of the between-class variance curve is the threshold chosen; the red line falls between the histogram&apos;s two peaks.</translation>
    </message>
    <message>
        <source>与手动门限化分割比较：直方图双峰明显时 Otsu 门限分得最好。</source>
        <translation>Compare with the threshold segmentation: with two clear peaks Otsu&apos;s threshold separates best.</translation>
    </message>
    <message>
        <source>模板各权之和为 0 时平坦区域的响应为 0，只有边缘有响应；和为 d 时图像亮度不变。</source>
        <translation>With weights summing to 0 flat regions respond 0 and only edges respond; summing to d the brightness is kept.</translation>
    </message>
    <message>
        <source>比较三格：截断的响应、响应的绝对值和加 128 的响应，看负响应在哪里。</source>
        <translation>Compare the three panes, the clipped response, its absolute value and the response plus 128: see where it is negative.</translation>
    </message>
    <message>
        <source>导出实验报告(&amp;L)...</source>
        <translation>Export &amp;Lab Report...</translation>
    </message>
    <message>
        <source>练习(&amp;Q)</source>
        <translation>Practice &amp;Quiz</translation>
    </message>
    <message>
        <source>显示或隐藏练习：为上一条命令挑一个像素，自己算出它的值再核对
练习</source>
        <translation>Show or hide the practice: a pixel of the last command to work out yourself and check
Practice</translation>
    </message>
    <message>
        <source>把运行过的命令及其结果写成实验报告（PDF 或 HTML）
导出实验报告</source>
        <translation>Write the commands run and their results as a lab report (PDF or HTML)
Export Lab Report</translation>
    </message>
    <message>
        <source>导出实验报告</source>
        <translation>Export Lab Report</translation>
    </message>
    <message>
        <source>格式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>HTML 网页</source>
        <translation>HTML page</translation>
    </message>
    <message>
        <source>PDF 文档</source>
        <translation>PDF document</translation>
    </message>
    <message>
        <source>每条命令的练习题</source>
        <translation>Exercises per command</translation>
    </message>
    <message>
        <source>不出练习</source>
        <translation>none</translation>
    </message>
    <message>
        <source>报告中的命令（按列出的顺序）：</source>
        <translation>Commands in the report (in the order listed):</translation>
    </message>
    <message>
        <source>保存实验报告</source>
        <translation>Save Lab Report</translation>
    </message>
    <message>
        <source>PDF 文档 (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message>
        <source>HTML 网页 (*.html)</source>
        <translation>HTML pages (*.html)</translation>
    </message>
    <message>
        <source>实验报告从图像文件重新运行各条命令：请先打开一幅图像。</source>
        <translation>The lab report runs the commands again from the picture&apos;s file: open a picture first.</translation>
    </message>
    <message>
        <source>核对 (Enter)</source>
        <translation>Check (Enter)</translation>
    </message>
    <message>
        <source>下一个 (N)</source>
        <translation>Next (N)</translation>
    </message>
    <message>
        <source>%1%2：窗格 %3 (%4, %5) 的值是多少？原图窗口的灰度如下（红框是锚点）。</source>
        <translation>%1%2: what is pane %3 at (%4, %5)? The source window&apos;s levels are below (the anchor outlined in red).</translation>
    </message>
    <message>
        <source>先运行一条命令：练习从它的结果窗格中挑像素。图表和区域生长的结果不出题。</source>
        <translation>Run a command first: the practice picks pixels of its result panes. Charts and grown regions are not asked about.</translation>
    </message>
    <message>
        <source>正确！</source>
        <translation>Right!</translation>
    </message>
    <message>
        <source>不对。正确的算法如下：</source>
        <translation>Wrong. This is how it is worked out:</translation>
    </message>
    <message>
        <source>请输入 0…255 的灰度，或三个分量 R G B。</source>
        <translation>Type a grey level from 0 to 255, or the three components R G B.</translation>
    </message>
    <message>
        <source>打开这幅图像以来答对 %1 题，共答 %2 题</source>
        <translation>%1 right of %2 answered since the picture was opened</translation>
    </message>
    <message>
        <source>标准输入</source>
        <translation>standard input</translation>
    </message>
    <message>
        <source>标准输入是终端：请用管道送入一幅图像，或给出文件名</source>
        <translation>standard input is a terminal: pipe a picture into it or name a file</translation>
    </message>
    <message>
        <source>标准输入超过 %1 MiB，比程序能打开的任何图像都大</source>
        <translation>standard input holds more than %1 MiB, more than any picture the program opens</translation>
    </message>
    <message>
        <source>无法读取标准输入：%1</source>
        <translation>cannot read standard input: %1</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>输出 %1 会覆盖给出的一幅图像</source>
        <translation>the output %1 would overwrite a picture given</translation>
    </message>
    <message>
        <source>无法建立文件夹 %1</source>
        <translation>cannot make the folder %1</translation>
    </message>
    <message>
        <source>%2 幅图像中有 %1 幅失败</source>
        <translation>%1 of %2 pictures failed</translation>
    </message>
    <message>
        <source>点 %1 无效（应为 X,Y，两个从 0 起的整数）</source>
        <translation>bad point %1 (X,Y, two whole numbers from 0)</translation>
    </message>
    <message>
        <source>--output-dir 需要一个文件夹</source>
        <translation>--output-dir needs a folder</translation>
    </message>
    <message>
        <source>任务数 %1 无效（1 到 1024）</source>
        <translation>bad number of jobs %1 (1 to 1024)</translation>
    </message>
    <message>
        <source>格式 %1 无效（png 或 bmp）</source>
        <translation>bad format %1 (png or bmp)</translation>
    </message>
    <message>
        <source>窗格 %1 无效（0 到 3）</source>
        <translation>bad pane %1 (0 to 3)</translation>
    </message>
    <message>
        <source>未知的语言 %1（zh 或 en）</source>
        <translation>unknown language %1 (zh or en)</translation>
    </message>
    <message>
        <source>未知的选项 %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>%1 不带值</source>
        <translation>%1 takes no value</translation>
    </message>
    <message>
        <source>%1 给了两次</source>
        <translation>%1 given twice</translation>
    </message>
    <message>
        <source>%1 需要一个值</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>--run 与 --report 不能同用</source>
        <translation>--run and --report do not go together</translation>
    </message>
    <message>
        <source>%1 与 --explain 不能同用</source>
        <translation>%1 and --explain do not go together</translation>
    </message>
    <message>
        <source>%1 不能与其他参数同用</source>
        <translation>%1 takes no other arguments</translation>
    </message>
    <message>
        <source>%1 只能与 --run 同用</source>
        <translation>%1 goes with --run</translation>
    </message>
    <message>
        <source>%1 只能与 --run 或 --explain 同用</source>
        <translation>%1 goes with --run or --explain</translation>
    </message>
    <message>
        <source>%1 只能与 --explain 同用</source>
        <translation>%1 goes with --explain</translation>
    </message>
    <message>
        <source>%1 只能与 --report 同用</source>
        <translation>%1 goes with --report</translation>
    </message>
    <message>
        <source>%1 只能与 --run 或 --report 同用</source>
        <translation>%1 goes with --run or --report</translation>
    </message>
    <message>
        <source>--output 与 --output-dir 不能同用</source>
        <translation>--output and --output-dir do not go together</translation>
    </message>
    <message>
        <source>没有给出图像</source>
        <translation>no picture given</translation>
    </message>
    <message>
        <source>标准输入（-）只有一幅图像：请用 --output 写出它的结果</source>
        <translation>standard input (-) holds one picture: write its result with --output</translation>
    </message>
    <message>
        <source>给出了不止一幅图像</source>
        <translation>more than one picture given</translation>
    </message>
    <message>
        <source>报告只从文件读取图像，不读标准输入</source>
        <translation>the report reads its picture from a file, not from standard input</translation>
    </message>
    <message>
        <source>缺少 --output</source>
        <translation>--output is missing</translation>
    </message>
    <message>
        <source>--jobs 只能与 --output-dir 同用</source>
        <translation>--jobs goes with --output-dir</translation>
    </message>
    <message>
        <source>--format 只能与 --output-dir 或 --output - 同用</source>
        <translation>--format goes with --output-dir or --output -</translation>
    </message>
    <message>
        <source>给出了不止一幅图像（--output-dir 可以处理多幅）</source>
        <translation>more than one picture given (--output-dir takes many)</translation>
    </message>
    <message>
        <source>窗口只打开文件，不读标准输入（--run 可以读）</source>
        <translation>the window opens files, not standard input (--run reads it)</translation>
    </message>
    <message>
        <source>缺少 --at</source>
        <translation>--at is missing</translation>
    </message>
    <message>
        <source>缺少 --pane</source>
        <translation>--pane is missing</translation>
    </message>
    <message>
        <source>--output - 需要 --format png 或 --format bmp</source>
        <translation>--output - needs --format png or --format bmp</translation>
    </message>
    <message>
        <source>输出的文件名必须以 .png 或 .bmp 结尾</source>
        <translation>the output must end in .png or .bmp</translation>
    </message>
    <message>
        <source>%1 不是本系统编码（UTF-8）下的有效文件名：请改名后再打开或写入</source>
        <translation>%1 is not a valid name in this system&apos;s encoding (UTF-8): rename it to open or write it</translation>
    </message>
    <message>
        <source>%1（见 tavro --help）</source>
        <translation>%1 (see tavro --help)</translation>
    </message>
    <message>
        <source>(%1, %2) 在 %3 x %4 的图像之外</source>
        <translation>(%1, %2) lies outside the %3 x %4 picture</translation>
    </message>
    <message>
        <source>这些命令不写窗格 %1</source>
        <translation>the commands do not write pane %1</translation>
    </message>
    <message>
        <source>没有要运行的命令</source>
        <translation>nothing to run</translation>
    </message>
    <message>
        <source>报告会覆盖打开的原图</source>
        <translation>the report would overwrite the picture opened</translation>
    </message>
    <message>
        <source>窗格 %1 没有图像</source>
        <translation>pane %1 holds no picture</translation>
    </message>
    <message>
        <source>标准输出是终端：请把图像送入管道或文件</source>
        <translation>standard output is a terminal: send the picture to a pipe or a file</translation>
    </message>
    <message>
        <source>输出会覆盖打开的原图</source>
        <translation>the output would overwrite the picture opened</translation>
    </message>
    <message>
        <source>%1 是另一台机器（%2）上的文件</source>
        <translation>%1 is a file on another machine (%2)</translation>
    </message>
    <message>
        <source>%1 没有指明文件</source>
        <translation>%1 names no file</translation>
    </message>
    <message>
        <source>%1 含有 ? 或 #（文件名中的这两个字符写作 %3F 和 %23）</source>
        <translation>%1 holds a ? or a # (in a file&apos;s name they are written %3F and %23)</translation>
    </message>
    <message>
        <source>%1 中的 % 后面不是两位十六进制数字</source>
        <translation>%1 has a % not followed by two hexadecimal digits</translation>
    </message>
    <message>
        <source>%1 指的文件名含有 NUL 字节，文件名不能含有它</source>
        <translation>%1 names a file with a NUL byte, which no name can hold</translation>
    </message>
    <message>
        <source>%1 不是本系统编码（UTF-8）下的有效文件名：请改名后再打开</source>
        <translation>%1 is not a valid name in this system&apos;s encoding (UTF-8): rename it to open it</translation>
    </message>
    <message>
        <source>%1 只能与 --list-commands 同用</source>
        <translation>%1 goes with --list-commands</translation>
    </message>
    <message>
        <source>%1 无效：@N 让结果窗格 N（1 到 3）成为后面命令读的图像</source>
        <translation>bad %1: @N makes result pane N (1 to 3) the picture</translation>
    </message>
    <message>
        <source>%1 与 --stats 不能同用</source>
        <translation>%1 and --stats do not go together</translation>
    </message>
    <message>
        <source>线程数 %1 无效（1 到 1024）</source>
        <translation>bad number of threads %1 (1 to 1024)</translation>
    </message>
    <message>
        <source>%1 只能与 --run、--explain 或 --report 同用</source>
        <translation>%1 goes with --run, --explain or --report</translation>
    </message>
    <message>
        <source>报告的文件名必须以 .html 或 .pdf 结尾</source>
        <translation>the report must end in .html or .pdf</translation>
    </message>
    <message>
        <source>--seed 只能与 --exercises 同用</source>
        <translation>--seed goes with --exercises</translation>
    </message>
    <message>
        <source>%1 到 %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>，步长 %1</source>
        <translation> in steps of %1</translation>
    </message>
    <message>
        <source>%1 没有参数 %2（它的参数：%3）</source>
        <translation>%1 has no parameter %2 (its parameters: %3)</translation>
    </message>
    <message>
        <source>%1：%2=%3 不是整数（%2 取 %4）</source>
        <translation>%1: %2=%3 is not a whole number (%2 takes %4)</translation>
    </message>
    <message>
        <source>%1：%2=%3 不是数（%2 取 %4）</source>
        <translation>%1: %2=%3 is not a number (%2 takes %4)</translation>
    </message>
    <message>
        <source>%1：%2=%3 超出范围（%2 取 %4）</source>
        <translation>%1: %2=%3 is out of range (%2 takes %4)</translation>
    </message>
    <message>
        <source>未知的命令 %1</source>
        <translation>unknown command %1</translation>
    </message>
    <message>
        <source>%1：“%2” 不是 名称=值 的形式（它的参数：%3）</source>
        <translation>%1: "%2" is not NAME=VALUE (its parameters: %3)</translation>
    </message>
    <message>
        <source>%1：%2 给了两次</source>
        <translation>%1: %2 is given more than once</translation>
    </message>
</context>
</TS>
